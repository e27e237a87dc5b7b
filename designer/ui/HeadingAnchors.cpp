/*
 * Turns heading text into link anchors and writes them into a loaded document, block by block, as
 * character formatting that leaves the text alone.
 */
#include "ui/HeadingAnchors.h"

#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vude {

QString gitHubAnchor(const QString& heading) {
    QString anchor;
    for (const QChar character : heading.toLower()) {
        // Other characters drop out, but each space still gives its hyphen: "Save & Load" becomes
        // "save--load".
        if (character.isLetterOrNumber() || character.isMark() || character == u'-' ||
            character == u'_')
            anchor += character;
        else if (character == u' ')
            anchor += u'-';
    }
    return anchor;
}

void nameHeadingsAsGitHubDoes(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0)
            continue;
        // The names go on the heading's text, where the browser looks for an anchor.
        QTextCursor heading(block);
        heading.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat named;
        named.setAnchor(true);
        named.setAnchorNames({gitHubAnchor(block.text())});
        // Merging adds the anchor and keeps the heading's own formatting, such as bold words.
        heading.mergeCharFormat(named);
    }
}

} // namespace vude
