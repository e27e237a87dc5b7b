/*
 * Checks the settings a run starts from and the rules that turn a typed file name into a movie's
 * path and kind. A name is split into a base and an extension, the extension decides the
 * container, and outputPathOf joins the two again. The table-driven tests pair each name with its
 * expected answer, and the remaining ones set fields on a local MovieSettings, so no test here
 * depends on another.
 */
#include "core/MovieSettings.h"

#include <gtest/gtest.h>

namespace reelmake {
namespace {

TEST(MovieSettings, StartsWithTheDialogsInitialValues) {
    const MovieSettings settings;
    EXPECT_EQ(settings.inputPrefix, "");
    EXPECT_EQ(settings.outputBase, "");
    EXPECT_FALSE(settings.useTga);
    EXPECT_EQ(settings.frameRate, 15u);
    EXPECT_EQ(settings.keyFrameRate, 1u);
    EXPECT_EQ(settings.quality, -1);
    // The code is four characters long with its closing blank, as a fourcc is.
    EXPECT_EQ(settings.compressionCode, "DIB ");
    EXPECT_TRUE(settings.promptForCompressor);
    EXPECT_EQ(settings.soundtrackPath, "");
    EXPECT_TRUE(settings.showFrames);
    EXPECT_FALSE(settings.abortRequested);
}

struct OutputNameCase {
    const char* aviFileName;
    const char* base;
};

class OutputBaseFixture : public testing::TestWithParam<OutputNameCase> {};

// The dot is looked for in the last part of the path only: "take.2/clip" keeps its folder's dot,
// and "clip.old.avi" loses no more than ".avi".
TEST_P(OutputBaseFixture, DropsEverythingFromTheLastDotOfTheFileName) {
    EXPECT_EQ(outputBaseOf(GetParam().aviFileName), GetParam().base);
}

INSTANTIATE_TEST_SUITE_P(Names, OutputBaseFixture,
                         testing::Values(OutputNameCase{"clip.avi", "clip"},
                                         OutputNameCase{"clip", "clip"},
                                         OutputNameCase{"clip.old.avi", "clip.old"},
                                         OutputNameCase{"movies/clip.mov", "movies/clip"},
                                         OutputNameCase{"take.2/clip", "take.2/clip"},
                                         OutputNameCase{"take.2/clip.avi", "take.2/clip"},
                                         OutputNameCase{"", ""}));

struct ExtensionCase {
    const char* fileName;
    const char* extension;
    MovieContainer container;
};

class ExtensionFixture : public testing::TestWithParam<ExtensionCase> {};

// The container is worked out from the extension just returned, not from the file name, so the two
// functions are checked in the order in which they depend on each other.
TEST_P(ExtensionFixture, ChoosesTheKindOfMovieAndKeepsItsSpelling) {
    const std::string extension = outputExtensionOf(GetParam().fileName);
    EXPECT_EQ(extension, GetParam().extension) << GetParam().fileName;
    EXPECT_EQ(containerOf(extension), GetParam().container) << GetParam().fileName;
}

// AVI is the fallback: a missing or unknown ending such as ".mov" gives ".avi". Case does not
// matter for recognition; ".GIF" and ".WebP" come back as typed, while ".AVI" comes back in lower
// case.
INSTANTIATE_TEST_SUITE_P(
    Names, ExtensionFixture,
    testing::Values(ExtensionCase{"clip.avi", ".avi", MovieContainer::Avi},
                    ExtensionCase{"clip.AVI", ".avi", MovieContainer::Avi},
                    ExtensionCase{"clip", ".avi", MovieContainer::Avi},
                    ExtensionCase{"clip.mov", ".avi", MovieContainer::Avi},
                    ExtensionCase{"clip.gif.old", ".avi", MovieContainer::Avi},
                    ExtensionCase{"take.gif/clip", ".avi", MovieContainer::Avi},
                    ExtensionCase{"clip.mp4", ".mp4", MovieContainer::Mp4},
                    ExtensionCase{"clips/Clip.GIF", ".GIF", MovieContainer::Gif},
                    ExtensionCase{"clip.old.WebP", ".WebP", MovieContainer::WebP}));

TEST(MovieSettings, NamesTheFramePatternAndTheMovieFile) {
    MovieSettings settings;
    settings.inputPrefix = "walk_";
    settings.outputBase = "clip.old";
    EXPECT_EQ(searchPatternOf(settings), "walk_*.bmp");
    // No extension has been set yet, so this one is the default. The base is not cut at its own
    // dot: "clip.old" becomes "clip.old.avi".
    EXPECT_EQ(outputPathOf(settings), "clip.old.avi");
    settings.outputExtension = ".gif";
    EXPECT_EQ(outputPathOf(settings), "clip.old.gif");
    settings.useTga = true;
    EXPECT_EQ(searchPatternOf(settings), "walk_*.tga");
}

struct MovieNameCase {
    const char* outputBase;
    bool hasName;
};

class MovieNameFixture : public testing::TestWithParam<MovieNameCase> {};

// A base that is empty or ends in a slash would give a file called just ".avi". A single dot does
// count as a name, since something is left in front of the extension.
TEST_P(MovieNameFixture, IsMissingWhenOnlyTheExtensionWouldBeLeft) {
    MovieSettings settings;
    settings.outputBase = GetParam().outputBase;
    EXPECT_EQ(hasMovieName(settings), GetParam().hasName) << GetParam().outputBase;
}

INSTANTIATE_TEST_SUITE_P(Bases, MovieNameFixture,
                         testing::Values(MovieNameCase{"clip", true},
                                         MovieNameCase{"clips/clip", true},
                                         MovieNameCase{"/clip", true}, MovieNameCase{".", true},
                                         MovieNameCase{"clips/", false}, MovieNameCase{"/", false},
                                         MovieNameCase{"", false}));

} // namespace
} // namespace reelmake
