#pragma once

#include <QObject>

class QWidget;

// Makes every dialog that opens without a parent window transient for the
// application's main window, so that the window manager or the compositor
// keeps it above the game and centres it over it. Where the program cannot
// place its own windows (Wayland), that is the only way a dialog appears over
// the game rather than in a corner. Installed once, on the application.
class TransientDialogs : public QObject {
public:
  explicit TransientDialogs(QObject *application);

  // The visible main window the dialog should belong to, if any.
  static QWidget *mainWindowFor(const QWidget &dialog);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};
