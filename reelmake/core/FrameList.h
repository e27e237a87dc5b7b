#pragma once

#include <QCollator>
#include <optional>
#include <string>
#include <vector>

namespace reelmake {

// The frame files of a run, as file names without a folder, in the order they go into
// the movie.
struct FrameList {
    std::vector<std::string> names;

    // The range of the progress bar: the number of names minus one.
    int lastFrameIndex() const { return static_cast<int>(names.size()) - 1; }
};

// Finds the regular files of `folder` whose names match `pattern` ("*" any run of
// characters, "?" any one, everything else itself, case-sensitively) and orders them by
// `order`; names that compare equal keep their byte order. The default order is the
// user's locale, which puts "frame_a" next to "frame_A" and numbers of equal length in
// numeric order (frame9 still goes after frame10). Returns nothing when no file matches.
std::optional<FrameList> BuildFrameList(const std::string& pattern, const std::string& folder = ".",
                                        const QCollator& order = QCollator());

} // namespace reelmake
