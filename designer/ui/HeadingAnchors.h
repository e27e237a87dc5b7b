#pragma once

class QString;
class QTextDocument;

namespace vude {

// The anchor GitHub gives a heading of a Markdown page: its text in lower case, without
// punctuation, with a hyphen for every space ("Write Source and vudegen" becomes
// "write-source-and-vudegen").
QString gitHubAnchor(const QString& heading);

// Names every heading of `document` with its GitHub anchor, so that a link "#anchor" written
// for the page on GitHub leads to the same heading here. Qt's Markdown reader names none.
void nameHeadingsAsGitHubDoes(QTextDocument& document);

} // namespace vude
