#pragma once

#include "settings/Preferences.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The game information window. It explains the game with the keys in force,
// read in the preferences.
class Winfos : public QDialog {
  Q_OBJECT
public:
  static constexpr bool VisibleAtCreation = true;

  // The keys named are those of the preferences when FixeKeys() reads them.
  explicit Winfos(const Preferences &preferences, QWidget *parent = nullptr);
  void Event_Open();

  // Launches the rocket.
  const QString &RightBottomKey() const { return preferences_.value().RightBottomKey; }
  // Releases the bomb.
  const QString &LeftBottomKey() const { return preferences_.value().LeftBottomKey; }

  // Rebuilds the three texts that name the keys.
  void FixeKeys();

  QLabel &Label1() const { return *Label1_; }
  QLabel &Label2() const { return *Label2_; }
  QLabel &Label3() const { return *Label3_; }
  QLabel &Label4() const { return *Label4_; }
  QPushButton &PushButton1() const { return *PushButton1_; }

  // Escape does what "Fermer" does.
  void reject() override { PushButton1_Action(); }

protected:
  // The close box (or Alt+F4) does what "Fermer" does.
  void closeEvent(QCloseEvent *event) override;

private:
  void PushButton1_Action();

  const Preferences &preferences_;
  QLabel *Label1_ = nullptr;
  QLabel *Label2_ = nullptr;
  QPushButton *PushButton1_ = nullptr;
  QLabel *Label3_ = nullptr;
  QLabel *Label4_ = nullptr;
};
