#include "update/ReleaseNotes.h"

#include "update/engine/EngineConfig.h"

#include <array>

namespace {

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

bool isAsciiLetter(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isNameChar(QChar c) {
  return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool isBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\t') ||
         c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

bool oneOf(QStringView name, std::initializer_list<const char *> names) {
  for (const char *n : names)
    if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// What a tag does to the text around it.
enum class TagRole {
  Inline,
  LineBreak,
  Row,
  Paragraph,
  Preformatted,
  Cell,
  ListItem,
  List,
  OrderedList,
  Skipped
};

TagRole roleOf(QStringView name) {
  if (oneOf(name, {"br"}))
    return TagRole::LineBreak;
  if (oneOf(name, {"li"}))
    return TagRole::ListItem;
  if (oneOf(name, {"ul", "dl", "menu"}))
    return TagRole::List;
  if (oneOf(name, {"ol"}))
    return TagRole::OrderedList;
  if (oneOf(name, {"td", "th"}))
    return TagRole::Cell;
  if (oneOf(name, {"tr", "dt", "dd"}))
    return TagRole::Row;
  if (oneOf(name, {"pre"}))
    return TagRole::Preformatted;
  // Their content is not text for people: skipped to the matching end tag.
  if (oneOf(name, {"script", "style", "head", "title", "template", "textarea", "select", "object",
                   "iframe", "svg", "math", "noscript"}))
    return TagRole::Skipped;
  if (oneOf(name, {"p",       "div",    "h1",     "h2",         "h3",      "h4",
                   "h5",      "h6",     "table",  "blockquote", "hr",      "section",
                   "article", "header", "footer", "address",    "caption", "thead",
                   "tbody",   "tfoot",  "center", "body",       "html",    "main",
                   "nav",     "aside",  "figure", "figcaption", "details", "summary"}))
    return TagRole::Paragraph;
  return TagRole::Inline;
}

// A character reference at `at` ("&amp;", "&#233;", "&#xE9;"): its text and
// its length, or nothing when it is not one this reader knows.
struct Reference {
  QString text;
  qsizetype length = 0;
};

Reference referenceAt(QStringView in, qsizetype at) {
  // Looked for only this far: a text full of "&" stays one pass.
  constexpr qsizetype MaxReference = 12;
  const qsizetype semicolon = in.mid(at, MaxReference + 1).indexOf(QLatin1Char(';'));
  if (semicolon < 3)
    return {};
  const qsizetype end = at + semicolon;
  const QStringView body = in.mid(at + 1, end - at - 1);
  const qsizetype length = end - at + 1;
  if (body.startsWith(QLatin1Char('#'))) {
    bool ok = false;
    const bool hex =
        body.size() > 1 && (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X'));
    const uint code = hex ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
    if (!ok)
      return {};
    // What no text may hold reads as the replacement character, as a
    // browser shows it.
    if (code == 0 || code > QChar::LastValidCodePoint || QChar::isSurrogate(code))
      return {QString(QChar::ReplacementCharacter), length};
    const char32_t c = code;
    return {QString::fromUcs4(&c, 1), length};
  }
  static constexpr std::array<std::pair<const char *, char16_t>, 9> Named = {{{"amp", u'&'},
                                                                              {"lt", u'<'},
                                                                              {"gt", u'>'},
                                                                              {"quot", u'"'},
                                                                              {"apos", u'\''},
                                                                              {"nbsp", u' '},
                                                                              {"ndash", u'–'},
                                                                              {"mdash", u'—'},
                                                                              {"hellip", u'…'}}};
  for (const auto &[name, c] : Named)
    if (body == QLatin1String(name))
      return {QString(QChar(c)), length};
  return {};
}

class NotesReader {
public:
  explicit NotesReader(QStringView in) : in_(in) { out_.reserve(in.size()); }

  QString run() {
    while (at_ < in_.size() && out_.size() < ReleaseNotesLimits::MaxNotes) {
      const QChar c = in_[at_];
      if (c == QLatin1Char('<') && markup())
        continue;
      if (c == QLatin1Char('&')) {
        const Reference ref = referenceAt(in_, at_);
        if (ref.length > 0) {
          text(ref.text);
          at_ += ref.length;
          continue;
        }
      }
      if (isBlank(c) && !pre_)
        space_ = true;
      else
        text(in_.mid(at_, 1));
      ++at_;
    }
    return out_;
  }

private:
  // Reads the markup at a "<"; false when the "<" is plain text.
  bool markup() {
    const QStringView rest = in_.mid(at_);
    if (rest.startsWith(QLatin1String("<!--"))) {
      const qsizetype end = in_.indexOf(QLatin1String("-->"), at_ + 4);
      at_ = end < 0 ? in_.size() : end + 3;
      return true;
    }
    if (rest.size() < 2)
      return false;
    const QChar next = rest[1];
    if (next == QLatin1Char('!') || next == QLatin1Char('?')) {
      skipPast(QLatin1Char('>'));
      return true;
    }
    const bool closing = next == QLatin1Char('/');
    qsizetype nameStart = at_ + (closing ? 2 : 1);
    if (nameStart >= in_.size() || !isAsciiLetter(in_[nameStart]))
      return false;
    qsizetype nameEnd = nameStart;
    while (nameEnd < in_.size() && isNameChar(in_[nameEnd]))
      ++nameEnd;
    const QStringView name = in_.mid(nameStart, nameEnd - nameStart);
    at_ = nameEnd;
    skipTagRest();
    tag(name, closing);
    return true;
  }

  // Past the ">" that ends a tag, stepping over quoted attribute values; the
  // whole rest when it never ends.
  void skipTagRest() {
    QChar quote;
    for (; at_ < in_.size(); ++at_) {
      const QChar c = in_[at_];
      if (!quote.isNull()) {
        if (c == quote)
          quote = QChar();
      } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
        quote = c;
      } else if (c == QLatin1Char('>')) {
        ++at_;
        return;
      }
    }
  }

  void skipPast(QChar end) {
    const qsizetype found = in_.indexOf(end, at_);
    at_ = found < 0 ? in_.size() : found + 1;
  }

  void tag(QStringView name, bool closing) {
    switch (roleOf(name)) {
    case TagRole::Inline:
      return;
    case TagRole::LineBreak:
      breakAtLeast(1, true);
      return;
    case TagRole::Row:
      breakAtLeast(1);
      return;
    case TagRole::Paragraph:
      breakAtLeast(2);
      return;
    case TagRole::Preformatted:
      pre_ = !closing;
      breakAtLeast(2);
      return;
    case TagRole::Cell:
      if (!closing && !atLineStart())
        space_ = true;
      return;
    case TagRole::List:
      list(closing, false);
      return;
    case TagRole::OrderedList:
      list(closing, true);
      return;
    case TagRole::ListItem:
      if (!closing)
        listItem();
      else
        breakAtLeast(1);
      return;
    case TagRole::Skipped:
      if (!closing)
        skipElement(name);
      return;
    }
  }

  // Past the end tag of the element just opened, or to the end.
  void skipElement(QStringView name) {
    for (;;) {
      const qsizetype end = in_.indexOf(QLatin1String("</"), at_);
      if (end < 0) {
        at_ = in_.size();
        return;
      }
      at_ = end + 2;
      if (in_.mid(at_).startsWith(name, Qt::CaseInsensitive) &&
          (at_ + name.size() >= in_.size() || !isNameChar(in_[at_ + name.size()]))) {
        skipPast(QLatin1Char('>'));
        return;
      }
    }
  }

  void list(bool closing, bool ordered) {
    breakAtLeast(depth_ == 0 ? 2 : 1);
    if (closing) {
      depth_ = std::max(0, depth_ - 1);
      return;
    }
    if (depth_ < ReleaseNotesLimits::MaxListDepth) {
      numbers_[depth_] = ordered ? 1 : 0;
      ++depth_;
    }
  }

  void listItem() {
    breakAtLeast(1);
    const int level = std::max(depth_, 1);
    QString mark = QString(2 * (level - 1), QLatin1Char(' '));
    int &number = numbers_[level - 1];
    if (depth_ > 0 && number > 0)
      mark += QString::number(number++) + QStringLiteral(". ");
    else
      mark += QStringLiteral("• ");
    put(mark);
    space_ = false;
  }

  bool atLineStart() const { return out_.isEmpty() || out_.endsWith(QLatin1Char('\n')); }

  // Asks for at least `lines` line ends before the next text; forced breaks
  // count even where nothing was written since the last one.
  void breakAtLeast(int lines, bool forced = false) {
    if (forced)
      breaks_ += lines;
    else
      breaks_ = std::max(breaks_, lines);
    space_ = false;
  }

  void text(QStringView piece) {
    if (space_ && !atLineStart() && breaks_ == 0)
      out_ += QLatin1Char(' ');
    space_ = false;
    put(piece);
  }

  void put(QStringView piece) {
    if (!out_.isEmpty() && breaks_ > 0)
      out_ += QString(std::min(breaks_, 2), QLatin1Char('\n'));
    breaks_ = 0;
    out_ += piece;
  }

  QStringView in_;
  qsizetype at_ = 0;
  QString out_;
  int breaks_ = 0;
  bool space_ = false;
  bool pre_ = false;
  int depth_ = 0;
  std::array<int, ReleaseNotesLimits::MaxListDepth> numbers_{};
};

} // namespace

QString releaseNotesText(QStringView notes) {
  const QStringView capped = notes.left(ReleaseNotesLimits::MaxNotes);
  if (!capped.contains(QLatin1Char('<')))
    return capped.toString();
  return NotesReader(capped).run();
}

UpdateOffer offerOf(const AppcastItem &item, const QString &runningVersion) {
  UpdateOffer offer;
  offer.newVersion = printable(item.shownVersion(), ReleaseNotesLimits::MaxVersion, false);
  offer.runningVersion = runningVersion;
  offer.notes = printable(releaseNotesText(item.description), ReleaseNotesLimits::MaxNotes, true);
  const QUrl link(item.releaseNotesLink.trimmed(), QUrl::StrictMode);
  if (isHttpsAddress(link))
    offer.notesLink = link;
  return offer;
}
