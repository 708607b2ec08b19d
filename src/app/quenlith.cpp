/*
 * Passes messages to the platform's message box, titled with the program's name when no caption is
 * given, or to the form's notice line.
 */
#include "app/quenlith.h"

namespace quenlith {

MessageAnswer showMessage(Quenlith& q, const Message& text, MessageButtons buttons,
                          MessageIcon icon, const Message& caption) {
    MessageRequest request;
    request.text = text.toUtf8();
    request.caption = caption.toUtf8();
    if (request.caption.empty()) request.caption = kProgramTitle;
    request.buttons = buttons;
    request.icon = icon;
    return q.platform.messages->show(request);
}

void tellNotice(Quenlith& q, const Message& text) {
    q.form.notice = text.toUtf8();
    // Raised on every call, even when the text repeats.
    ++q.form.noticeCount;
}

} // namespace quenlith
