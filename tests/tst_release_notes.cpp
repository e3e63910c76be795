#include "update/ReleaseNotes.h"

#include <QFile>
#include <QtTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The table that froze the game for half a minute in a full HTML layout,
// repeated to the size the update window takes.
QString hostileTables() {
  const QString table = QStringLiteral("<table><tr><td colspan=100000>x</td></tr></table>");
  return table.repeated(ReleaseNotesLimits::MaxNotes / table.size());
}

// The size of this process's address space, from the kernel's own account.
qint64 addressSpaceBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmSize:"))
      return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
  return -1;
}

} // namespace

class TestReleaseNotes : public QObject {
  Q_OBJECT

private slots:
  void markupBecomesText_data() {
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain text keeps its lines") << "First line\n  second & third"
                                                << "First line\n  second & third";
    QTest::newRow("inline markup") << "<p>New <b>rockets</b>.</p>"
                                   << "New rockets.";
    QTest::newRow("paragraphs") << "<p>One</p><p>Two</p>\n<h2>Three</h2>"
                                << "One\n\nTwo\n\nThree";
    QTest::newRow("line breaks") << "a<br>b<br/><br />c"
                                 << "a\nb\n\nc";
    QTest::newRow("blanks collapse") << "<p>  many \n\t blanks   here </p>"
                                     << "many blanks here";
    QTest::newRow("bulleted list") << "<p>Changes:</p><ul><li>Faster</li><li>Quieter</ul>"
                                   << "Changes:\n\n• Faster\n• Quieter";
    QTest::newRow("numbered list") << "<ol><li>one<li>two<li>three</ol>"
                                   << "1. one\n2. two\n3. three";
    QTest::newRow("nested list") << "<ul><li>a<ol><li>b</li></ol></li><li>c</li></ul>"
                                 << "• a\n  1. b\n• c";
    QTest::newRow("references") << "<p>Tom &amp; Jerry &lt;3 &#233;t&#xE9; &quot;x&quot;</p>"
                                << "Tom & Jerry <3 été \"x\"";
    QTest::newRow("bad references stay text") << "<p>&bogus; &#xFFFFFFFFF; &#0; R&D</p>"
                                              << "&bogus; &#xFFFFFFFFF; \uFFFD R&D";
    QTest::newRow("scripts and styles") << "<style>p{color:red}</style><p>Hi</p>"
                                           "<script>alert('</p>')</script><img src=x>"
                                        << "Hi";
    QTest::newRow("comments and declarations")
        << "<!DOCTYPE html><!-- secret --><?php x ?><p>Shown</p>"
        << "Shown";
    QTest::newRow("attributes with >") << "<a title=\"a > b\" href='c>d'>link</a> text"
                                       << "link text";
    QTest::newRow("a lone < is text") << "<p>1 < 2 and 3 <4</p>"
                                      << "1 < 2 and 3 <4";
    QTest::newRow("unterminated tag") << "<p>before</p><a href=\"never ends"
                                      << "before";
    QTest::newRow("unterminated comment") << "<p>kept</p><!-- open"
                                          << "kept";
    QTest::newRow("table cells") << "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr>"
                                    "</table>"
                                 << "a b\nc";
    QTest::newRow("preformatted") << "<pre>  two\n  lines</pre>"
                                  << "two\n  lines";
  }
  void markupBecomesText() {
    QFETCH(QString, notes);
    QFETCH(QString, text);
    AppcastItem item;
    item.description = notes;
    QCOMPARE(offerOf(item, {}).notes, text);
  }

  // Each table is one line of text: the markup asks for no work beyond its
  // own length.
  void hostileTableGivesItsText() {
    const QString notes = hostileTables();
    const qsizetype tables = notes.count(QStringLiteral("<table>"));
    AppcastItem item;
    item.description = notes;
    const QString text = offerOf(item, {}).notes;
    QCOMPARE(text.count(QLatin1Char('x')), tables);
    QCOMPARE(text.size(), tables + (tables - 1) * 2);
    QVERIFY(text.startsWith(QStringLiteral("x\n\nx\n\nx")));
  }

  // The conversion runs in a child whose address space may grow by a few
  // megabytes only: a layout engine that allocates per spanned column dies.
  void hostileNotesStayWithinAFewMegabytes() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer maps its own memory as it goes: no address-space limit holds");
#endif
    const qint64 before = addressSpaceBytes();
    QVERIFY(before > 0);
    const QString notes = hostileTables();
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      constexpr qint64 Headroom = 16LL << 20;
      const rlimit limit{rlim_t(before + Headroom), rlim_t(before + Headroom)};
      ::setrlimit(RLIMIT_AS, &limit);
      AppcastItem item;
      item.description = notes;
      const UpdateOffer offer = offerOf(item, {});
      ::_exit(offer.notes.isEmpty() ? 2 : 0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status), "the conversion ran out of memory");
    QCOMPARE(WEXITSTATUS(status), 0);
  }

  void textIsCapped() {
    AppcastItem item;
    item.description = QStringLiteral("<p>") + QString(1 << 20, QLatin1Char('y'));
    QCOMPARE(offerOf(item, {}).notes.size(), ReleaseNotesLimits::MaxNotes - 3);
    item.description = QString(1 << 20, QLatin1Char('z'));
    QCOMPARE(offerOf(item, {}).notes.size(), ReleaseNotesLimits::MaxNotes);
  }
};

QTEST_GUILESS_MAIN(TestReleaseNotes)
#include "tst_release_notes.moc"
