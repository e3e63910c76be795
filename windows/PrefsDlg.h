#pragma once

#include "app/settings/Settings.h"

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the dialog shows of the application's language state. The application
// hands out a fresh one each time the dialog arranges itself.
struct PrefsDlgLanguage {
  QString title;       // the window title
  QString choiceLabel; // the label over the popup
  QStringList rows;    // Automatic, English, French, German
  bool automatic = false;
  int langage = 0;
  int ctrlHeight = 20;
};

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
// applies the language at once, while it is open, through the application's
// hooks; it edits a copy of the rest, which the application takes after OK.
class PrefsDlg : public QDialog {
  Q_OBJECT
public:
  static constexpr bool VisibleAtCreation = false;

  struct Hooks {
    // The language state and texts the dialog shows.
    std::function<PrefsDlgLanguage()> languageState;
    // A row of the language popup was chosen: row 0 is automatic, row r the
    // language r - 1.
    std::function<void(int row)> setLanguage;
    // Applies every interface text for the language in force.
    std::function<void()> applyTexts;
  };

  explicit PrefsDlg(const QPixmap &icon = QPixmap(), Hooks hooks = {}, QWidget *parent = nullptr);

  // The settings the dialog opens with; the update check can be changed
  // only where `updateCheckEditable`.
  void edit(const Settings &value, bool updateCheckEditable = true);
  // The settings as the user left them: after OK, the keys (one character
  // each) and the update check as set; the rest as given to edit().
  const Settings &edited() const { return edited_; }

  bool Ok = false;

  void Event_Open();
  void Event_Activate();
  // Arranges and fills the dialog from the application's current state.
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

  // The captions of the OK and Cancel buttons, in the interface language.
  void setButtonCaptions(const QString &ok, const QString &cancel);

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
  PrefsDlgLanguage state() const;

  Hooks hooks_;
  Settings edited_;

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
