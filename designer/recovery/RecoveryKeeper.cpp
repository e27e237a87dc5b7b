#include "recovery/RecoveryKeeper.h"

#include "library/LibrarySet.h"

#include <QDateTime>
#include <QDir>

namespace vude {

RecoveryKeeper::RecoveryKeeper(LibrarySet& libraries, std::string root)
    : libraries(libraries), root(std::move(root)),
      writer(libraries, libraries.backgroundReading,
             [this](RecoveryWriter::Outcome outcome, const std::string& error) {
                 // Told on the writer's thread; handled on this one.
                 QMetaObject::invokeMethod(
                     this, [this, outcome, error] { writerReported(outcome, error); },
                     Qt::QueuedConnection);
             }) {
    quiet.setSingleShot(true);
    quiet.setInterval(QuietMilliseconds);
    longest.setSingleShot(true);
    longest.setInterval(LongestWaitMilliseconds);
    connect(&quiet, &QTimer::timeout, this, &RecoveryKeeper::writeCopyNow);
    connect(&longest, &QTimer::timeout, this, &RecoveryKeeper::writeCopyNow);
    libraries.setStateObserver([this] { librariesChanged(); });
}

RecoveryKeeper::~RecoveryKeeper() {
    libraries.setStateObserver({});
}

bool RecoveryKeeper::follow(const std::string& libraryFolder) {
    if (followed && followed->libraryFolder() == libraryFolder)
        return true;
    if (followed && copyKept)
        removeCopy();
    followed.reset();
    lock.reset();
    if (root.empty() || !QDir().mkpath(QString::fromStdString(root)))
        return false;
    RecoveryFolder folder(root, libraryFolder);
    auto folderLock = std::make_unique<QLockFile>(QString::fromStdString(folder.lockFile()));
    // Held for as long as the designer runs; a lock whose designer is gone is taken over.
    folderLock->setStaleLockTime(0);
    if (!folderLock->tryLock(0))
        return false;
    followed = std::move(folder);
    lock = std::move(folderLock);
    return true;
}

std::optional<RecoveryInfo> RecoveryKeeper::leftCopy() const {
    return followed ? followed->info() : std::nullopt;
}

void RecoveryKeeper::finish() {
    quiet.stop();
    longest.stop();
    if (copyKept)
        removeCopy();
    writer.waitUntilIdle();
    followed.reset();
    lock.reset();
}

void RecoveryKeeper::waitForWriter() {
    writer.waitUntilIdle();
}

void RecoveryKeeper::librariesChanged() {
    if (!libraries.modified) {
        quiet.stop();
        longest.stop();
        if (copyKept)
            removeCopy();
        return;
    }
    quiet.start();
    if (!longest.isActive())
        longest.start();
}

void RecoveryKeeper::writeCopyNow() {
    // Libraries that were not read whole are never saved, nor copied.
    if (!libraries.modified || !libraries.isReadWhole())
        return;
    // An edit part way (its dialog open) is not a state to keep; its end brings the next try.
    if (libraries.backgroundReading.isChanging()) {
        quiet.start();
        return;
    }
    quiet.stop();
    longest.stop();
    RecoveryInfo info = recoveryInfoOf(libraries);
    if (!follow(info.libraryFolder))
        return;
    if (!copyKept && followed->hasCopy() && !keepLeftCopyAside())
        return; // never written over
    writer.post({RecoveryWriter::Job::Kind::Write, *followed, std::move(info),
                 libraries.backgroundReading.state()});
    copyKept = true;
}

void RecoveryKeeper::removeCopy() {
    writer.post({RecoveryWriter::Job::Kind::Remove, *followed, {}, 0});
    copyKept = false;
}

// A copy that nobody was asked about: unreadable at start-up, left by a designer that held
// the lock then, or of a folder the settings turned to since.
bool RecoveryKeeper::keepLeftCopyAside() {
    const std::optional<RecoveryInfo> left = followed->info();
    const std::string kept =
        followed->keptFolder(left ? left->writtenAt : QDateTime::currentSecsSinceEpoch());
    std::string error;
    if (!followed->moveTo(kept, error)) {
        tell("Unsaved changes could not be kept for recovery: " + error);
        return false;
    }
    tell("A recovery copy of " + followed->libraryFolder() +
         " that another designer left was put aside in " + kept + ".");
    return true;
}

void RecoveryKeeper::tell(const std::string& message) const {
    if (messageHandler)
        messageHandler(message);
}

void RecoveryKeeper::writerReported(RecoveryWriter::Outcome outcome, const std::string& error) {
    switch (outcome) {
    case RecoveryWriter::Outcome::Written:
    case RecoveryWriter::Outcome::Removed:
        failing = false;
        break;
    case RecoveryWriter::Outcome::Stopped:
        // The change that stopped it asks for a copy of its own; this makes sure of it.
        if (libraries.modified && !quiet.isActive())
            quiet.start();
        break;
    case RecoveryWriter::Outcome::Failed:
        if (!std::exchange(failing, true))
            tell("Unsaved changes could not be kept for recovery: " + error);
        break;
    }
}

} // namespace vude
