#include "app/QtTranslations.h"

#include "texts/TextModule.h"
#include "texts/TextTable.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QString languageCode(int langage) {
  switch (langage) {
  case Language::French:
    return QStringLiteral("fr");
  case Language::German:
    return QStringLiteral("de");
  default:
    return QString();
  }
}

} // namespace

QtTranslations::QtTranslations(const TextModule &texts) {
  // A language without texts of its own leaves Qt's as they were.
  QObject::connect(&texts, &TextModule::changed, [this, &texts] {
    if (TextTable::hasLanguagePass(texts.Langage()))
      follow(texts.Langage());
  });
}

QtTranslations::~QtTranslations() {
  if (translator_)
    QCoreApplication::removeTranslator(translator_.get());
}

void QtTranslations::follow(int langage) {
  if (langage == langage_ && (translator_ || langage == Language::English))
    return;
  if (translator_) {
    QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
    file_.clear();
  }
  langage_ = langage;
  const QString code = languageCode(langage);
  if (code.isEmpty())
    return;

  // "qt_xx" gathers every Qt module's catalogue; "qtbase_xx" alone holds the
  // widgets' texts when the gathering one is missing.
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto translator = std::make_unique<QTranslator>();
  for (const QString &base : {QStringLiteral("qt_"), QStringLiteral("qtbase_")}) {
    if (translator->load(base + code, folder)) {
      file_ = translator->filePath();
      QCoreApplication::installTranslator(translator.get());
      translator_ = std::move(translator);
      return;
    }
  }
}
