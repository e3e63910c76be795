#pragma once

#include <QObject>

class QWidget;

// Makes every dialog that opens without a parent window transient for the
// application's main window, so that the window manager or the compositor
// keeps it above the game and centres it over it. Where the program cannot
// place its own windows (Wayland), that is the only way a dialog appears over
// the game rather than in a corner. Installed once, on the application.
//
// A modal window is not minimised away from its parent: some window managers
// offer every dialog a minimise button whatever the window asks (openbox
// does), and minimise the whole family with it, leaving the player without
// the game or a way back. A modal window minimised comes straight back, with
// its main window.
class TransientDialogs : public QObject {
public:
  explicit TransientDialogs(QObject *application);

  // The visible main window the dialog should belong to, if any.
  static QWidget *mainWindowFor(const QWidget &dialog);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};
