#pragma once

#include "settings/Settings.h"

#include <QDialog>
#include <QPixmap>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Preferences;
class SystemLanguage;
class TextModule;

namespace PrefsDlgLayout {
constexpr int Width = 539;
constexpr int DesignHeight = 291;
constexpr int GapBelowImage = 10;
constexpr int GapBelowKeys = 10;
constexpr int MarginBelowButtons = 20;
constexpr int CheckBoxTop = 14;
// Where the start-up puts the buttons until the first activation arranges
// the dialog again.
constexpr int StartUpButtonsTop = 155;
} // namespace PrefsDlgLayout

// The preferences dialog: language, game keys, update check at start-up. It
// changes the language of the preferences at once, while it is open, and
// speaks the language of the texts; it edits a copy of the rest, which it
// answers with after OK.
class PrefsDlg : public QDialog {
  Q_OBJECT
public:
  static constexpr bool VisibleAtCreation = false;

  // "Automatic" is the language `systemLanguage` prefers.
  PrefsDlg(const TextModule &texts, Preferences &preferences, const SystemLanguage &systemLanguage,
           const QPixmap &icon = QPixmap(), QWidget *parent = nullptr);

  // The settings the dialog opens with; the update check can be changed
  // only where `updateCheckEditable`.
  void edit(const Settings &value, bool updateCheckEditable = true);
  // After OK, the settings as the user left them: the keys (one character
  // each) and the update check as set, the rest as given to edit(); nothing
  // after Cancel.
  std::optional<Settings> answer() const;

  void Event_Open();
  void Event_Activate();
  // Arranges and fills the dialog from the preferences and texts in force.
  void Init();
  void FillPPLangage();
  void PPLangage_Change();
  void FixeLangage();
  void TFLeft_TextChange();
  void TFRight_TextChange();
  void PBOk_Action();
  void PBCancel_Action();
  // Puts both buttons at that top and fits the window's height below them.
  void placeButtons(int top);

  // The captions of the language in force.
  void applyTexts();

  QCheckBox &CBUpdAtStart() const { return *CBUpdAtStart_; }
  QLabel &ImageWell1() const { return *ImageWell1_; }
  QLabel &STLangage() const { return *STLangage_; }
  QComboBox &PPLangage() const { return *PPLangage_; }
  QGroupBox &GBKeys() const { return *GBKeys_; }
  QLabel &Label1() const { return *Label1_; }
  QLabel &Label2() const { return *Label2_; }
  QLineEdit &TFRight() const { return *TFRight_; }
  QLineEdit &TFLeft() const { return *TFLeft_; }
  QPushButton &PBOk() const { return *PBOk_; }
  QPushButton &PBCancel() const { return *PBCancel_; }

  // Escape and the window manager's close both cancel.
  void reject() override { PBCancel_Action(); }

protected:
  bool event(QEvent *e) override;

private:
  // Greyed, the update check box says why, in the language in force.
  void explainUpdateCheck();

  const TextModule &texts_;
  Preferences &preferences_;
  const SystemLanguage &systemLanguage_;
  Settings edited_;
  bool accepted_ = false;
  bool updateCheckEditable_ = true;

  QCheckBox *CBUpdAtStart_ = nullptr;
  QLabel *ImageWell1_ = nullptr;
  QLabel *STLangage_ = nullptr;
  QComboBox *PPLangage_ = nullptr;
  QGroupBox *GBKeys_ = nullptr;
  QLabel *Label1_ = nullptr;
  QLineEdit *TFRight_ = nullptr;
  QLabel *Label2_ = nullptr;
  QLineEdit *TFLeft_ = nullptr;
  QPushButton *PBOk_ = nullptr;
  QPushButton *PBCancel_ = nullptr;
};
