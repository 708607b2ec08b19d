#pragma once

#include "app/settings/settings.h"
#include "gui/command_runner.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quenlith {

struct Quenlith;

// The settings dialog, frmSettings: modeless. It forwards what the user does to the handlers
// of app/settings.h and mirrors the state they leave. The handlers run through the main
// window's command runner, so that none starts while another command waits and the main
// window mirrors the form too. Keep one for the program's life: open() runs Load only when the
// dialog is not loaded, and otherwise brings it forward.
class SettingsDialog final : public QDialog {
  public:
    SettingsDialog(Quenlith& q, RunCommand runCommand, QWidget* parent = nullptr);

    void open() override;
    const SettingsDialogState& state() const { return state_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void buildControls();
    // Runs a handler with the texts the user edited taken in first, then mirrors.
    template <class F> void run(F&& handler);
    void takeEdits();
    void mirror();

    Quenlith& q_;
    RunCommand runCommand_;
    SettingsDialogState state_;
    bool mirroring_ = false;

    QLineEdit* ktFolder_ = nullptr;
    QLineEdit* programFolder_ = nullptr;
    QLineEdit* dictionaryFile_ = nullptr;
    QLineEdit* reviewStep_ = nullptr;
    QCheckBox* autoLookup_ = nullptr;
    QComboBox* orthographicFont_ = nullptr;
    QComboBox* phoneticFont_ = nullptr;
};

} // namespace quenlith
