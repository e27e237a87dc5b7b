#pragma once

#include "recovery/RecoveryFolder.h"
#include "recovery/RecoveryWriter.h"

#include <QLockFile>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vude {

class LibrarySet;

// Keeps a recovery copy of the libraries while they hold unsaved changes, so that a crash,
// a killed process or a power cut loses at most the last few seconds of work.
//
// A few seconds after the last change, and at least every half minute while changes go
// on, the copy is written on a thread of its own (RecoveryWriter); a save, a reload, and
// the designer's clean exit remove it. The copy belongs to the library folder of setting
// LibPath, and only one designer at a time keeps the copy of a folder: the one that holds
// its lock file. A designer that finds the lock held by another that is still running
// keeps no copy of that folder.
class RecoveryKeeper : public QObject {
public:
    static constexpr int QuietMilliseconds = 3'000;
    static constexpr int LongestWaitMilliseconds = 30'000;

    // Keeps the copies of `libraries` under `root` (ending with its separator); an empty
    // root keeps none.
    RecoveryKeeper(LibrarySet& libraries, std::string root);
    // Leaves the copy as it is (see finish) once the jobs posted are done.
    ~RecoveryKeeper() override;

    // Takes the lock of the copy of `libraryFolder`; false when the copies are not kept
    // (no root, or another running designer holds the lock).
    bool follow(const std::string& libraryFolder);
    // The folder of the copy followed; none when no copy is kept.
    const RecoveryFolder* folder() const { return followed ? &*followed : nullptr; }
    // The copy that a designer which did not close normally left for the folder followed,
    // if any, and readable.
    std::optional<RecoveryInfo> leftCopy() const;
    // The copy is now the libraries' own: the next save or reload removes it.
    void adoptLeftCopy() { copyKept = true; }

    // The clean exit: removes the copy and gives up the lock.
    void finish();

    // Told what the user should know about the copies: why a copy could not be written
    // (once per run of failures), and where a copy that another designer left was put.
    void setMessageHandler(std::function<void(const std::string&)> handler) {
        messageHandler = std::move(handler);
    }
    // Writes the copy now, as the timers do when the libraries hold unsaved changes.
    void writeCopyNow();
    // For tests: how long to wait after the last change.
    void setQuietInterval(int milliseconds) { quiet.setInterval(milliseconds); }
    // For tests and benchmarks: waits until every copy asked for is written or removed.
    void waitForWriter();

private:
    void librariesChanged();
    void removeCopy();
    // Moves a copy that this run did not make out of the way of its own, keeping it; false
    // when it could not, and the copy must then not be written over.
    bool keepLeftCopyAside();
    void tell(const std::string& message) const;
    void writerReported(RecoveryWriter::Outcome outcome, const std::string& error);

    LibrarySet& libraries;
    std::string root;
    std::optional<RecoveryFolder> followed;
    std::unique_ptr<QLockFile> lock;
    bool copyKept = false; // a copy of this run's libraries may be there
    bool failing = false;
    std::function<void(const std::string&)> messageHandler;
    QTimer quiet;
    QTimer longest;
    RecoveryWriter writer; // last: its thread ends before anything it reports to
};

} // namespace vude
