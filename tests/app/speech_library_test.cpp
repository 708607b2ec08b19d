#include "app/audio/sound_library.h"
#include "app/speech/speech_library.h"

#include <gtest/gtest.h>

#include <string>

namespace quenlith {
namespace {

// PocketSphinx and libsamplerate come in a library of the program's own, opened for drafts
// only: a file that is missing, or that is some other library, is refused with its name.
TEST(SpeechLibrary, ALibraryThatCannotServeIsNamedWithTheReason) {
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"/nowhere/quenlith/libquenlith-speech.so", "No such file"},
        {programLibraryFolder() + "/libquenlith-sound.so", kSpeechLibraryEntry},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(openSpeechLibrary(c.path, &error), nullptr) << c.path;
        EXPECT_EQ(error.rfind("The speech library " + c.path + " cannot be loaded: ", 0), 0u)
            << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(SpeechLibrary, TheProgramsOwnLibraryIsFoundBesideIt) {
    std::string error;
    const SpeechLibrary* library = speechLibrary(&error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_EQ(library->version, SpeechLibrary::kVersion);
}

} // namespace
} // namespace quenlith
