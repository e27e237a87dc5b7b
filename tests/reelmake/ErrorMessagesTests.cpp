/*
 * Checks the text shown for each error code, the fallback to standard error, and the swapping of
 * the message pump. The error handler and the pump are both process-wide, and installing one
 * returns the one before. Each test therefore puts back what it replaced, either through
 * ErrorRecorder's destructor or by hand.
 */
#include "FrameFiles.h"
#include "core/ErrorMessages.h"
#include "core/MessagePump.h"

#include <gtest/gtest.h>

namespace reelmake {
namespace {

using test::ErrorRecorder;

struct MessageCase {
    int code;
    const char* message;
};

class ErrorMessageFixture : public testing::TestWithParam<MessageCase> {};

TEST_P(ErrorMessageFixture, IsShownAfterErrorColonWithItsCode) {
    const MessageCase& error = GetParam();
    ErrorRecorder recorder;
    ShowError(error.code);
    // Stops the test when nothing was recorded, since texts[0] would then read an empty vector.
    ASSERT_EQ(recorder.codes, std::vector<int>{error.code});
    EXPECT_EQ(recorder.texts[0], std::string("Error : ") + error.message);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCode, ErrorMessageFixture,
    testing::Values(
        MessageCase{4, "Unable to create avi file.\n"},
        MessageCase{5, "Unable to find .bmp files.\n"},
        MessageCase{6, "Bitmap does not match frame size and color depth. SKipping frame.\n"},
        MessageCase{7, "Unable to open bitmap file.\n"},
        MessageCase{8, "Unable to allocate memory for bitmap.\n"},
        MessageCase{9, "File does not appear to be a bitmap.\n"},
        MessageCase{10, "Unable to open wav file.\n"},
        MessageCase{11, "Unable to find .tga files.\n"},
        MessageCase{13, "Unable to open targa image file.\n"},
        MessageCase{14, "Unsupported Palette type in targa image file.\n"},
        MessageCase{15, "Unsupported targa image file type.\n"},
        MessageCase{16,
                    "The selected compression manager does not support this input file format.\n"},
        MessageCase{20, "The frame rate must be at least 1 frame per second.\n"},
        MessageCase{21, "GIF and WebP movies have no sound. Leave the wav file out, or make an "
                        ".avi or .mp4 movie.\n"}));

TEST(ShowError, ShowsNothingForCodeZeroOrCodesWithoutAMessage) {
    ErrorRecorder recorder;
    // Covers zero, a negative code and gaps in the table above: 12 lies between 11 and 13, 17
    // between 16 and 20.
    for (int code : {0, 1, 3, 12, 17, -1})
        ShowError(code);
    EXPECT_TRUE(recorder.codes.empty());
}

TEST(ShowError, WritesToStandardErrorWithoutAHandler) {
    const ErrorHandler previous = installErrorHandler(nullptr);
    testing::internal::CaptureStderr();
    ShowError(ErrorNoTgaFiles);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error : Unable to find .tga files.\n");
    installErrorHandler(previous);
}

TEST(PumpMessages, CallsTheInstalledPumpEachTimeAndHandsBackThePreviousOne) {
    int pumped = 0;
    // The lambda holds a reference to the local `pumped`, so it must be uninstalled before this
    // test returns.
    const MessagePump previous = installMessagePump([&pumped] { ++pumped; });
    PumpMessages();
    PumpMessages();
    EXPECT_EQ(pumped, 2);
    const MessagePump counting = installMessagePump(previous);
    ASSERT_TRUE(counting);
    // Calling the returned pump directly raises the count from 2 to 3, which proves it is the
    // lambda; the next PumpMessages leaves 3, which proves the lambda is no longer installed.
    counting();
    EXPECT_EQ(pumped, 3);
    PumpMessages();
    EXPECT_EQ(pumped, 3);
}

} // namespace
} // namespace reelmake
