#include "update/ReleaseNotes.h"

#include "update/engine/EngineConfig.h"

#include <QTextDocument>

namespace {

// A document that never loads anything: images and style sheets named by the
// feed stay unfetched.
class InertDocument : public QTextDocument {
protected:
  QVariant loadResource(int, const QUrl &) override { return {}; }
};

QString printable(QString text, qsizetype cap, bool keepLines) {
  text.truncate(cap);
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (keepLines && (c == QLatin1Char('\n') || c == QLatin1Char('\t')))
      out += c;
    else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
      continue;
    else if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
      out += keepLines ? QLatin1Char('\n') : QLatin1Char(' ');
    else
      out += c;
  }
  return out.trimmed();
}

QString notesText(const QString &description) {
  const QString capped = description.left(ReleaseNotesLimits::MaxNotes);
  if (!capped.contains(QLatin1Char('<')))
    return capped;
  InertDocument document;
  document.setHtml(capped);
  return document.toPlainText();
}

} // namespace

UpdateOffer offerOf(const AppcastItem &item, const QString &runningVersion) {
  UpdateOffer offer;
  offer.newVersion = printable(item.shownVersion(), ReleaseNotesLimits::MaxVersion, false);
  offer.runningVersion = runningVersion;
  offer.notes = printable(notesText(item.description), ReleaseNotesLimits::MaxNotes, true);
  const QUrl link(item.releaseNotesLink.trimmed(), QUrl::StrictMode);
  if (isHttpsAddress(link))
    offer.notesLink = link;
  return offer;
}
