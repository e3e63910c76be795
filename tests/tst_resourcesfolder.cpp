#include "platform/Resources.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Where the program finds its pictures and sound, from where its executable
// lies: the build tree, or an install under any prefix.
class TestResourcesFolder : public QObject {
  Q_OBJECT
private slots:
  void foundFromTheExecutable_data() {
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("expected");
    QTest::newRow("build tree") << QStringList{QStringLiteral("bin"), QStringLiteral("Resources")}
                                << QStringLiteral("Resources");
    QTest::newRow("prefix install")
        << QStringList{QStringLiteral("bin"), QStringLiteral("share/skirmora")}
        << QStringLiteral("share/skirmora");
    QTest::newRow("neither: the install path is the one reported")
        << QStringList{QStringLiteral("bin")} << QStringLiteral("share/skirmora");
  }
  void foundFromTheExecutable() {
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    QTemporaryDir root;
    for (const QString &f : folders)
      QVERIFY(QDir(root.path()).mkpath(f));
    QCOMPARE(Resources::folderFor(root.filePath(QStringLiteral("bin/skirmora"))),
             QDir::cleanPath(root.filePath(expected)));
  }

  // Anything but a regular file in a picture's place is refused unopened and
  // reported once: opening a pipe would wait for a writer.
  void pictureThatIsNoRegularFileIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("missing") << "missing";
  }
  void pictureThatIsNoRegularFileIsRefused() {
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString name = QStringLiteral("Rocket.png");
    if (kind == QLatin1String("fifo"))
      QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(name)).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
      QVERIFY(QDir(folder.path()).mkdir(name));
    QStringList reported;
    Resources resources(folder.path(),
                        [&](const QString &file, const QString &) { reported << file; });
    QVERIFY(resources.picture(name).isNull());
    QVERIFY(resources.picture(name).isNull());
    QCOMPARE(reported, QStringList{name});
  }

  // A large picture is decoded into a mapping of its own, a small one the
  // usual way: either must give the reader's own pixels, cropped alike.
  void decodedPictureIsTheReadersOwn_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QMargins>("cropped");
    QTest::newRow("large, bottom rows cropped") << QSize(1600, 1000) << QMargins(0, 0, 0, 100);
    QTest::newRow("large, whole") << QSize(1500, 900) << QMargins();
    QTest::newRow("small") << QSize(300, 200) << QMargins(0, 0, 0, 20);
  }
  void decodedPictureIsTheReadersOwn() {
    QFETCH(QSize, size);
    QFETCH(QMargins, cropped);
    QTemporaryDir folder;
    QImage drawn(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        drawn.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    const QString name = QStringLiteral("picture.jpg");
    QVERIFY(drawn.save(folder.filePath(name), "JPG"));

    QImage decoded;
    {
      Resources resources(folder.path(), {});
      decoded = resources.decode(name, resources.encoded(name), cropped);
    }
    QImageReader reader(folder.filePath(name));
    reader.setClipRect(QRect(QPoint(0, 0), size).marginsRemoved(cropped));
    const QImage expected = reader.read();
    QVERIFY(!expected.isNull());
    QCOMPARE(decoded, expected);
    // The copy the caller keeps is its own to change.
    QImage changed = decoded;
    changed.setPixel(0, 0, qRgb(1, 2, 3));
    QCOMPARE(decoded, expected);
  }
};

QTEST_GUILESS_MAIN(TestResourcesFolder)
#include "tst_resourcesfolder.moc"
