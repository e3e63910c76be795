#pragma once

#include <QString>

#include <memory>

class QTranslator;
class TextModule;

// Qt's own texts (standard buttons, file and page-setup dialogs) in the
// interface language, from the Qt translations installed on the system. They
// follow the language of the texts.
class QtTranslations {
public:
  explicit QtTranslations(const TextModule &texts);
  ~QtTranslations();
  QtTranslations(const QtTranslations &) = delete;
  QtTranslations &operator=(const QtTranslations &) = delete;

  // Installs the catalogue of that language (0 English, 1 French,
  // 2 German); English needs none and removes the one in force. A language
  // without an installed catalogue leaves Qt's texts in English.
  void follow(int langage);

  // The catalogue file in force, empty for none.
  QString installedFile() const { return file_; }

private:
  std::unique_ptr<QTranslator> translator_;
  int langage_ = 0;
  QString file_;
};
