#pragma once

#include <QChar>
#include <QString>

class QMenu;
class QMenuBar;

// Keyboard access to the menus: every menu title and item underlines one
// letter. A caption that brings its own "&" keeps it; any other gets the first
// letter of its caption that no other item of its menu claims (a menu title
// takes its first letter). Letters are compared without case or accent, so
// "À" and "A" count as one.
namespace Mnemonics {

// The caption as shown: the marker gone, a doubled "&" read as one.
QString visibleText(const QString &caption);
// The marked letter, folded (upper case, no accent); a null QChar for none.
QChar marked(const QString &caption);
// The caption with a marker before its character at visible position `at`.
QString markedAt(const QString &caption, qsizetype at);

// Gives each visible item of the menu, and of its submenus, a letter of its
// own. Letters it gave before are given again from the caption of now, so a
// caption that changed language gets a letter of its new language. A menu
// whose items read as they did after its last pass is left as it is.
void assign(QMenu &menu);
// The menu titles of the bar, then every menu under them.
void assign(QMenuBar &bar);

} // namespace Mnemonics
