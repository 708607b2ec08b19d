#include "app/quenlith.h"

#include "core/cp1252.h"

namespace quenlith {

MessageAnswer showMessage(Quenlith& q, const std::string& text, MessageButtons buttons,
                          MessageIcon icon, const std::string& caption) {
    MessageRequest request;
    // The one place where paths (UTF-8) in a message meet the message box's Windows-1252.
    request.text = messageText(text);
    request.caption = caption.empty() ? std::string(kProgramTitle) : messageText(caption);
    request.buttons = buttons;
    request.icon = icon;
    return q.platform.messages->show(request);
}

void tellNotice(Quenlith& q, const std::string& text) {
    q.form.notice = messageText(text);
    ++q.form.noticeCount;
}

} // namespace quenlith
