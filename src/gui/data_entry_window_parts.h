#pragma once

// What the parts of the main window share: the form's measures, text helpers and the
// runner every part hands its handlers to.

#include "app/entry/entry_effects.h"
#include "app/platform.h"
#include "app/quenlith.h"
#include "core/cp1252.h"
#include "gui/command_runner.h"
#include "gui/data_entry_window.h"
#include "gui/qt_platform.h"
#include "gui/theme_colours.h"
#include "gui/work_guard.h"
#include "phonetic/ipa_map.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QVariant>
#include <cstdio>
#include <string>
#include <type_traits>

namespace quenlith {

// The form was laid out in twips; at 96 dpi a pixel is 15 twips.
constexpr int px(int twips) {
    return (twips + 7) / 15;
}
inline QRect place(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

inline QString qstr(const char* text) {
    return QString::fromUtf8(text);
}

// The refusal of an edit names the character, which may be one the message cannot spell.
inline std::string refusalNaming(char16_t ch) {
    bool unspellable = false;
    const std::string spelt = encode1252(std::u16string(1, ch), &unspellable);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
    return "You cannot enter this symbol: " +
           (unspellable || ch < 0x20 ? std::string(code) : "\"" + spelt + "\"");
}

inline QString ipaText(const std::string& codes) {
    const std::u16string ipa = ipaFromCodes(codes);
    return QString::fromUtf16(ipa.data(), static_cast<qsizetype>(ipa.size()));
}

// The field's ink keeps its hue (blue Target, red Transcription) on any palette, made lighter
// or darker as the palette's background needs.
inline void setTextColour(QComboBox* box, const QColor& colour, const QColor& background) {
    box->setProperty("inkHue", colour);
    QPalette palette = box->palette();
    const QColor ink = readableOn(colour, background);
    palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::ButtonText, ink);
    box->setPalette(palette);
    box->lineEdit()->setPalette(palette);
}

template <class F> bool DataEntryWindow::run(F&& handler) {
    // One command at a time: nothing starts while another waits.
    if (waiter_.waiting()) {
        QApplication::beep();
        return false;
    }
    {
        const DepthScope command(running_);
        takeCarets();
        if constexpr (std::is_same_v<std::invoke_result_t<F&>, Effects>) {
            const Effects effects = handler();
            mirror(effects);
        } else {
            handler();
            mirror();
        }
    }
    if (running_ > 0) return true;
    handOnHeldKeys();
    // What the command changed is in the journal before the next key.
    if (running_ == 0) workGuard_->keep();
    return true;
}

} // namespace quenlith
