#pragma once

#include "settings/Language.h"
#include "texts/Txt.h"
#include "texts/UpdateTxt.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class Preferences;

// Every interface text of the program, in the language the preferences say.
// The texts follow the preferences: when the language changes they are
// written again, once, and `changed` tells the windows, which set their own
// captions. All are empty until the first language pass.
class TextModule : public QObject {
  Q_OBJECT
public:
  explicit TextModule(const Preferences &preferences, QObject *parent = nullptr);

  const QString &operator[](Txt entry) const { return entries_[static_cast<size_t>(entry)]; }
  const QString &operator[](UpdateTxt entry) const {
    return updateEntries_[static_cast<size_t>(entry)];
  }
  void set(Txt entry, const QString &text) { entries_[static_cast<size_t>(entry)] = text; }
  void set(UpdateTxt entry, const QString &text) {
    updateEntries_[static_cast<size_t>(entry)] = text;
  }

  // The language in force: 0 English, 1 French, 2 German.
  int Langage() const;
  // True when the language follows the system's.
  bool AutoLangage() const;
  // Whether a language pass has run: before, every text is empty.
  bool passed() const { return passed_.has_value(); }

  // The height of a standard control, in pixels.
  static constexpr int StdCtrlHeight = 20;

  // The language pass: every table in the language in force, then
  // `changed`. A language without texts of its own leaves the language
  // texts as they were.
  void SetTexts();
  // A pass when the language in force is not the one last passed.
  void follow();

signals:
  void changed();

private:
  const Preferences &preferences_;
  // The language of the last pass.
  std::optional<int> passed_;
  std::array<QString, static_cast<size_t>(Txt::Count)> entries_;
  std::array<QString, static_cast<size_t>(UpdateTxt::Count)> updateEntries_;
};
