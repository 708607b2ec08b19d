#include "app/quenlith.h"

namespace quenlith {

MessageAnswer showMessage(Quenlith& q, const std::string& text, MessageButtons buttons,
                          MessageIcon icon, const std::string& caption) {
    MessageRequest request;
    request.text = text;
    request.caption = caption.empty() ? std::string(kProgramTitle) : caption;
    request.buttons = buttons;
    request.icon = icon;
    return q.platform.messages->show(request);
}

} // namespace quenlith
