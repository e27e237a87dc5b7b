#include "ChildProcess.h"
#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "library/LibrarySet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vude {
namespace {

namespace fs = std::filesystem;
using test::ScriptedMessages;

// Loads the library of `folder` and answers how many objects it holds and whether the
// load took less than `mostBytes` of memory more than the process held before.
std::string loadWithin(const std::string& folder, std::size_t mostBytes) {
    const std::size_t before = test::peakMemory();
    LibrarySet libraries;
    libraries.settings.setString(Setting::LibPath, folder);
    ScriptedMessages quiet;
    libraries.loadLibraries();
    const std::size_t taken = test::peakMemory() - before;
    return std::to_string(libraries.objectCount()) + " object, " +
           (taken < mostBytes ? "within bounds" : std::to_string(taken >> 20) + " MiB");
}

// One object in "vude_lib.dat", then half a gigabyte of nothing: a file that costs no disk
// (it has a hole) but whose size promises millions of records.
void hugeMainFile(const std::string& folder) {
    test::writeBytes(folder + "vude_lib.dat",
                     test::crlf("#object\nDOT\nNIL\n0 0 0 0 0 0 1\nNIL\n ;\n#endobject\n"));
    fs::resize_file(folder + "vude_lib.dat", std::uintmax_t(1) << 29);
}

// An object whose first number has a hundred million digits.
void longNumber(const std::string& folder) {
    test::writeBytes(folder + "vude_lib.dat",
                     test::crlf("#object\nDIGITS\nNIL\n") + std::string(150'000'000, '7') +
                         test::crlf(" 0 0 0 0 0 1\nNIL\n ;\n#endobject\n"));
}

struct HostileFile {
    const char* name;
    void (*write)(const std::string& folder);
};

void PrintTo(const HostileFile& file, std::ostream* out) {
    *out << file.name;
}

class HostileLibrary : public testing::TestWithParam<HostileFile> {};

TEST_P(HostileLibrary, TakesMemoryForWhatItHoldsNotForHowLargeItLooks) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer holds freed memory back, so the peak grows with any run";
#endif
    QTemporaryDir temporary;
    const std::string folder = temporary.path().toStdString() + "/";
    GetParam().write(folder);
    const test::ChildRun child =
        test::runInOwnProcess([&folder] { return loadWithin(folder, std::size_t(100) << 20); });
    if (!child.skipReason.empty())
        GTEST_SKIP() << child.skipReason;
    EXPECT_EQ(child.failure, "");
    EXPECT_EQ(child.answer, "1 object, within bounds");
}

INSTANTIATE_TEST_SUITE_P(Files, HostileLibrary,
                         testing::Values(HostileFile{"HugeMainFile", hugeMainFile},
                                         HostileFile{"LongNumber", longNumber}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vude
