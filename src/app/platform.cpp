/*
 * Gives each AudioCommand its enumerator's name as text; a value outside the enumeration gets an
 * empty string.
 */
#include "app/platform.h"

namespace quenlith {

const char* audioCommandName(AudioCommand command) {
    switch (command) {
    case AudioCommand::Open:
        return "Open";
    case AudioCommand::Close:
        return "Close";
    case AudioCommand::Play:
        return "Play";
    case AudioCommand::Stop:
        return "Stop";
    case AudioCommand::Prev:
        return "Prev";
    }
    return "";
}

} // namespace quenlith
