#include "ui/CMainFrame.h"

#include "codegen/WriteSource.h"
#include "common/MessageBox.h"
#include "editor/CChildFrame.h"
#include "editor/CVudeDoc.h"
#include "editor/CVudeView.h"
#include "icons/kxDIB.h"
#include "library/LibrarySet.h"
#include "matrix/StatusPanes.h"
#include "ui/CPurgeDlg.h"
#include "ui/CSettingsDlg.h"
#include "ui/CommandActions.h"
#include "ui/LibraryFolderWatch.h"
#include "ui/MenuBarStyle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoView>

// The toolbar's images are compiled into this static library, whose resources the
// program must register itself (outside any namespace, as Qt's macro requires).
static void registerToolbarImages() {
    Q_INIT_RESOURCE(toolbar);
}

namespace vude {

namespace {

// The status bar's indicator panes after the message pane, in order, each with the text
// that sizes it.
struct PaneLayout {
    int id;
    const char* sizingText;
};

constexpr int PaneCapsLock = 59137;
constexpr int PaneNumLock = 59138;
constexpr int PaneScrollLock = 59139;

const PaneLayout indicatorPanes[] = {
    {PaneSelection, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"},
    {PaneItemSize, "250 x 250"},
    {PaneLocation, "250 x 250"},
    {PanePriority, "NORM"},
    {PaneMatrixSize, "256 x 256"},
    {PaneScreenFlags, "PXH"},
    {PaneZoom, "15x"},
    {PaneCapsLock, "CAP"},
    {PaneNumLock, "NUM"},
    {PaneScrollLock, "SCRL"},
};

// A stored placement is used only when it is a real size and shows at least a corner of
// the window on one of the screens; anything else gets the default placement.
bool isUsablePlacement(const QRect& placement) {
    if (placement.width() < 100 || placement.height() < 100)
        return false;
    const QRect titleBar(placement.topLeft(), QSize(placement.width(), 40));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(titleBar))
            return true;
    return false;
}

} // namespace

CMainFrame::CMainFrame(LibrarySet& libraries, ApplicationCommands* application, QWidget* parent)
    : QMainWindow(parent), librarySet(libraries), application(application),
      windows(new QMdiArea(this)), screens(libraries, *windows) {
    warnIfOldLibVersion(static_cast<std::uint32_t>(kxDIB::GetLibVersion()));
    registerToolbarImages();
    setWindowTitle(QStringLiteral("Vude"));
    setCentralWidget(windows);
    menuBar()->setStyle(new MenuBarStyle(menuBar()));

    commands = new CommandActions(*this, [this] {
        // The active window finds its screen again first: a dialog may have renamed or
        // deleted it since, and the update rules read it.
        CVudeView* view = activeView();
        if (view)
            view->shownScreen();
        return CommandContext{this->application, this, view};
    });
    toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setIconSize(QSize(16, 15));
    commands->fillToolbar(*toolbar);
    buildUndoHistory();
    buildStatusBar();
    folderWatch = new LibraryFolderWatch(
        librarySet, [this](const QString& status) { showLibraryFilesReread(status); }, this);

    // The area scrolls to any part of a window that does not fit in it.
    windows->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    windows->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(windows, &QMdiArea::subWindowActivated, this, &CMainFrame::updateCommandUi);
    connect(commands, &CommandActions::commandRan, this, &CMainFrame::updateCommandUi);
    qApp->installEventFilter(this);

    resize(900, 650);
    applyPlacement();
    updateCommandUi();
}

// The screen windows close as the frame goes; nothing of the frame may answer them then.
CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    windows->disconnect(this);
}

void CMainFrame::buildUndoHistory() {
    undoHistory = new QDockWidget(tr("Undo History"), this);
    undoHistory->setObjectName(QStringLiteral("undoHistory"));
    auto* steps = new QUndoView(&librarySet.history.stack(), undoHistory);
    // The first row stands for the libraries as they were loaded or saved.
    steps->setEmptyLabel(tr("<loaded>"));
    undoHistory->setWidget(steps);
    addDockWidget(Qt::RightDockWidgetArea, undoHistory);
    undoHistory->hide();
    // A click on a step undoes or redoes up to it: the menus follow.
    connect(&librarySet.history.stack(), &QUndoStack::indexChanged, this,
            &CMainFrame::scheduleIdleUpdate);
}

void CMainFrame::buildStatusBar() {
    // The message pane: "Ready" while no prompt is shown.
    statusBar()->addWidget(new QLabel(QStringLiteral("Ready")), 1);
    for (const PaneLayout& layout : indicatorPanes) {
        auto* pane = new QLabel(QString::fromLatin1(layout.sizingText));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setMinimumWidth(pane->sizeHint().width());
        statusBar()->addPermanentWidget(pane);
        panes.insert(layout.id, pane);
    }
}

QAction* CMainFrame::action(int id) const {
    return commands->action(id);
}

QString CMainFrame::paneText(int pane) const {
    const QLabel* label = panes.value(pane);
    return label ? label->text() : QString();
}

CVudeDoc* CMainFrame::createScreenWindow() {
    CVudeDoc* document = screens.createScreenWindow();
    if (document) {
        windows->setActiveSubWindow(&document->frame());
        connect(document, &CVudeDoc::titleChanged, this, &CMainFrame::updateCommandUi);
    }
    updateCommandUi();
    return document;
}

CVudeView* CMainFrame::activeView() const {
    CVudeDoc* document = activeDocument();
    return document ? &document->frame().view() : nullptr;
}

CVudeDoc* CMainFrame::activeDocument() const {
    auto* frame = qobject_cast<CChildFrame*>(windows->activeSubWindow());
    if (!frame)
        return nullptr;
    CVudeDoc* document = frame->view().GetDocument();
    return document && !document->isClosing() ? document : nullptr;
}

void CMainFrame::updateCommandUi() {
    idleUpdatePending = false;
    const bool anyScreenWindow = !screens.documents().isEmpty();
    const std::vector<MenuEntry>& menus = anyScreenWindow ? screenMenus() : noScreenMenus();
    if (shownMenus != &menus) {
        commands->showMenus(*menuBar(), menus);
        shownMenus = &menus;
    }
    commands->updateStates();
    updateStatusPanes();
    const CVudeDoc* document = activeDocument();
    setWindowTitle(document ? QStringLiteral("Vude - ") + document->title()
                            : QStringLiteral("Vude"));
}

void CMainFrame::updateStatusPanes() {
    CVudeView* view = activeView();
    const std::optional<LockKeyStates> locks = lockKeys();
    for (auto pane = panes.begin(); pane != panes.end(); ++pane) {
        const int id = pane.key();
        if (id == PaneCapsLock || id == PaneNumLock || id == PaneScrollLock) {
            // Where the platform cannot tell the lock keys' states, the panes stay empty.
            const bool caps = id == PaneCapsLock;
            const bool num = id == PaneNumLock;
            const bool on = locks && (caps  ? locks->capsLock
                                      : num ? locks->numLock
                                            : locks->scrollLock);
            pane.value()->setText(!on    ? QString()
                                  : caps ? QStringLiteral("CAP")
                                  : num  ? QStringLiteral("NUM")
                                         : QStringLiteral("SCRL"));
            continue;
        }
        if (!view) {
            pane.value()->clear();
            continue;
        }
        const std::optional<std::string> text =
            statusPaneText(static_cast<StatusPane>(id), view->pixelMatrix(), view->mouseState(),
                           view->shownScreen());
        if (text)
            pane.value()->setText(QString::fromLatin1(text->c_str()));
    }
}

// Input that may change what the commands and panes show: bring them up to date once the
// events waiting now have been handled, as an idle moment would.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        scheduleIdleUpdate();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::scheduleIdleUpdate() {
    if (idleUpdatePending)
        return;
    idleUpdatePending = true;
    QTimer::singleShot(0, this, &CMainFrame::updateCommandUi);
}

void CMainFrame::showLibraryFilesReread(const QString& status) {
    librarySet.notifyChanged(LibraryChange::allRecords("Reload"));
    constexpr int ShownMilliseconds = 10'000;
    statusBar()->showMessage(status, ShownMilliseconds);
    updateCommandUi();
}

void CMainFrame::OnFileSave() {
    if (librarySet.saveLibraries())
        librarySet.settings.save();
}

void CMainFrame::OnWriteSource() {
    if (const std::optional<std::string> completion = vude::writeSource(librarySet, true))
        messageBox(*completion, MessageInformation);
}

void CMainFrame::OnPurgeObjects() {
    CPurgeDlg(librarySet, PurgeMode::Objects, this).exec();
}

void CMainFrame::OnPurgeEvents() {
    CPurgeDlg(librarySet, PurgeMode::Events, this).exec();
}

void CMainFrame::OnOptions() {
    CSettingsDlg dialog(librarySet, this);
    dialog.screenOpen = activeView() != nullptr;
    // With no screen open the libraries are read again after OK: changes not saved now
    // are given up then, and a save that failed keeps them by ending the command here.
    if (!dialog.screenOpen && librarySet.modified &&
        messageBox("Save changes to libraries?", MessagePlainQuestion) == MessageAnswer::Yes &&
        !librarySet.saveLibraries())
        return;
    if (dialog.exec() != QDialog::Accepted)
        return;
    librarySet.settings.save();
    folderWatch->watchFolders();
    if (!dialog.screenOpen) {
        librarySet.loadLibraries();
        librarySet.loadIcons();
    }
    if (dialog.iconSettingsTouched) {
        librarySet.loadIcons();
        librarySet.notifyChanged(LibraryChange::allRecords("Icon settings"));
    }
    // The format box counts only while old-format libraries are not warned about.
    if (!dialog.warnOldFormat)
        librarySet.newFormatOnSave = dialog.storeNewFormat;
}

void CMainFrame::OnAppExit() {
    close();
}

void CMainFrame::OnViewToolbar() {
    toolbar->setVisible(!toolbar->isVisible());
}

void CMainFrame::OnEditUndo() {
    librarySet.history.stack().undo();
}

void CMainFrame::OnEditRedo() {
    librarySet.history.stack().redo();
}

void CMainFrame::OnViewUndoHistory() {
    undoHistory->setVisible(undoHistory->isHidden());
}

bool CMainFrame::isUndoHistoryShown() const {
    return !undoHistory->isHidden();
}

void CMainFrame::OnViewStatusBar() {
    statusBar()->setVisible(!statusBar()->isVisible());
}

bool CMainFrame::isToolbarShown() const {
    return !toolbar->isHidden();
}

bool CMainFrame::isStatusBarShown() const {
    return !statusBar()->isHidden();
}

void CMainFrame::OnWindowCascade() {
    windows->cascadeSubWindows();
}

void CMainFrame::OnWindowTile() {
    windows->tileSubWindows();
}

void CMainFrame::applyPlacement() {
    const SettingsStore& settings = librarySet.settings;
    const int x = settings.getInt(Setting::X);
    const int y = settings.getInt(Setting::Y);
    const int w = settings.getInt(Setting::W);
    const int h = settings.getInt(Setting::H);
    if (x == -1 || y == -1 || w == -1 || h == -1)
        return;
    const QRect placement(x, y, w, h);
    if (!isUsablePlacement(placement))
        return;
    move(placement.topLeft());
    resize(placement.size());
}

// The window's position (of its frame) and size (inside it), as applyPlacement sets them.
void CMainFrame::storePlacement() {
    if (isMinimized() || isMaximized() || isFullScreen())
        return;
    SettingsStore& settings = librarySet.settings;
    settings.setInt(Setting::X, pos().x());
    settings.setInt(Setting::Y, pos().y());
    settings.setInt(Setting::H, height());
    settings.setInt(Setting::W, width());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    storePlacement();
    if (librarySet.modified &&
        messageBox("Libraries have changed. Save now?", MessageQuestion) == MessageAnswer::Yes &&
        !librarySet.saveLibraries()) {
        // The save has said why it failed; closing now would lose the changes.
        event->ignore();
        return;
    }
    windows->closeAllSubWindows();
    event->accept();
}

} // namespace vude
