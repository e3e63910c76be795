#include "app/App.h"

#include "app/PrefsFormat.h"
#include "game/MW.h"
#include "platform/ModalShow.h"
#include "platform/MsgBox.h"
#include "platform/PageSetup.h"
#include "update/CheckAtStart.h"
#include "windows/PrefsDlg.h"
#include "windows/Winfos.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QTextStream>

namespace {
// Far beyond any file this program writes; a bigger one is not read into
// memory at all.
constexpr qint64 MaxPrefsFileBytes = 4 * 1024 * 1024;

// The next line of the file; false past its end, which makes the file
// damaged (a truncated file must not quietly read as empty values).
bool nextLine(QTextStream &in, QString &line) {
  if (in.readLineInto(&line))
    return true;
  in.setStatus(QTextStream::ReadPastEnd);
  return false;
}

bool nextInt(QTextStream &in, int &value) {
  QString line;
  if (!nextLine(in, line))
    return false;
  value = PrefsFormat::leadingInt(line);
  return true;
}

bool skipLine(QTextStream &in) {
  QString line;
  return nextLine(in, line);
}

bool hasLineBreak(const QString &text) {
  return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}
} // namespace

void App::ReadPreferences() {
  FileRef f(PrefFile);
  f.probe();
  const int code = f.lastError();
  if (f.exists() && code == FileError::None) {
    if (!readPreferencesFrom(f)) {
      desktop_.msgBox.styled(f.displayName() + QStringLiteral(". ") + texts_[Txt::ReadError],
                             MsgStyle::Exclamation, texts_[Txt::Warning] + QStringLiteral(" !"));
      WritePreferences();
    }
  } else if (code == FileError::NotFound) {
    // First start.
    WritePreferences();
  } else {
    AfficheFileError(f);
  }
}

// Reads the file line by line, applying each value as soon as it is read: on
// a failure, what came before it stays in effect and the rest keeps its
// defaults. False when the file could not be read or is damaged.
bool App::readPreferencesFrom(FileRef &f) {
  if (QFileInfo(f.absolutePath()).size() > MaxPrefsFileBytes)
    return false;
  QByteArray bytes;
  if (!f.read(bytes))
    return false;
  const std::optional<QString> decoded = PrefsFormat::decode(bytes);
  if (!decoded)
    return false;
  QString text = PrefsFormat::withLineFeeds(*decoded);
  QTextStream in(&text, QIODevice::ReadOnly);

  QString line;
  int version = 0;
  if (!skipLine(in) || !nextInt(in, version))
    return false;
  if (!skipLine(in) || !nextLine(in, line))
    return false;
  Longueur = PrefsFormat::parseLength(line);
  if (!skipLine(in) || !nextInt(in, Unit))
    return false;
  if (!skipLine(in) || !nextInt(in, texts_.Langage))
    return false;
  if (!skipLine(in) || !nextInt(in, Orientation))
    return false;
  // The old window position is kept in the file only.
  if (!skipLine(in) || !skipLine(in) || !skipLine(in))
    return false;

  int count = 0;
  if (!skipLine(in) || !nextInt(in, count) || count < 0)
    return false;
  // The paths count only once all of them are there: a count beyond the
  // lines present is a damaged file, never a list of whatever lines follow.
  QStringList paths;
  for (int i = 0; i < count; ++i) {
    if (!nextLine(in, line))
      return false;
    paths << line;
  }
  RecentPaths << paths;

  if (version >= 4) {
    if (!nextInt(in, RecentIndex))
      return false;
    if (count == 0)
      RecentIndex = -1;
  }

  if (!ReadCheckAtStart(in, CheckAtStart))
    return false;

  if (version >= 3) {
    int automatic = 0;
    if (!nextInt(in, automatic))
      return false;
    texts_.AutoLangage = automatic == 1;
    if (texts_.AutoLangage)
      texts_.Langage = kAutoLangage();
  }

  if (version >= 5) {
    QString bombKey;
    QString rocketKey;
    if (!nextLine(in, bombKey) || !nextLine(in, rocketKey))
      return false;
    // An empty line would leave a key that no key press can match.
    Winfos &w = winfos();
    if (!bombKey.isEmpty())
      w.LeftBottomKey = bombKey;
    if (!rocketKey.isEmpty())
      w.RightBottomKey = rocketKey;
  }
  return true;
}

bool App::WritePreferences() {
  FileRef f(PrefFile);

  // A path with a line break in it would shift every line after it.
  QStringList paths;
  for (const QString &path : std::as_const(RecentPaths))
    if (!hasLineBreak(path))
      paths << path;
  const int index = paths.size() == RecentPaths.size() ? RecentIndex : -1;

  const MW *window = existingMW();
  QString text;
  QTextStream out(&text, QIODevice::WriteOnly);
  const auto line = [&out](const QString &value) { out << value << '\n'; };
  line(QStringLiteral("PrefsVersion"));
  line(QString::number(PrefVersion));
  line(QStringLiteral("Ref Length"));
  line(PrefsFormat::formatLength(Longueur));
  line(QStringLiteral("Units"));
  line(QString::number(Unit));
  line(QStringLiteral("Langage"));
  line(QString::number(texts_.Langage));
  line(QStringLiteral("Orientation"));
  line(QString::number(Orientation));
  line(QStringLiteral("Old MW position"));
  line(QString::number(window ? window->contentTop() : 0));
  line(QString::number(window ? window->contentLeft() : 0));
  line(QStringLiteral("NbrRecents"));
  line(QString::number(paths.size()));
  for (const QString &path : std::as_const(paths))
    line(path);
  line(QString::number(index));
  WriteCheckAtStart(out, CheckAtStart);
  line(texts_.AutoLangage ? QStringLiteral("1") : QStringLiteral("0"));
  Winfos &w = winfos();
  line(w.LeftBottomKey);
  line(w.RightBottomKey);
  out.flush();

  if (!f.writeAtomically(text.toUtf8())) {
    AfficheFileError(f);
    return false;
  }
  return true;
}

void App::DoPrefs() {
  PrefsDlg &dlg = prefsDlg();
  Winfos &w = winfos();
  dlg.Ok = false;
  dlg.Longueur = Longueur;
  dlg.Unit = Unit;
  dlg.Orientation = Orientation;
  dlg.CBUpdAtStart().setChecked(CheckAtStart);
  dlg.LeftBottomKey = w.LeftBottomKey;
  dlg.RightBottomKey = w.RightBottomKey;
  const int langage = texts_.Langage;
  const bool automatic = texts_.AutoLangage;

  desktop_.modal.showModal(dlg);

  if (dlg.Ok) {
    w.LeftBottomKey = dlg.LeftBottomKey;
    w.RightBottomKey = dlg.RightBottomKey;
    Longueur = dlg.Longueur;
    Unit = dlg.Unit;
    CheckAtStart = dlg.CBUpdAtStart().isChecked();
    Orientation = dlg.Orientation;
    if (PrinterExist)
      desktop_.pageSetup.setLandscape(Orientation == 2);
    WritePreferences();
  } else {
    // Cancel undoes the whole language choice, the automatic flag with it.
    texts_.Langage = langage;
    texts_.AutoLangage = automatic;
    SetTexts();
  }
}

PrefsDlg *App::makePrefsDlg() {
  auto *dlg = new PrefsDlg(resources_.picture(ResourceFile::Icon));
  dlg->languageState = [this] {
    PrefsDlgLanguage state;
    state.title = texts_[Txt::Preferences];
    state.choiceLabel = texts_[Txt::LangageChoice];
    state.rows = {texts_[Txt::Automatic], texts_[Txt::English], texts_[Txt::French],
                  texts_[Txt::German]};
    state.automatic = texts_.AutoLangage;
    state.langage = texts_.Langage;
    state.ctrlHeight = texts_.StdCtrlHeight;
    return state;
  };
  dlg->setLanguage = [this](int row) {
    texts_.AutoLangage = row == 0;
    texts_.Langage = row == 0 ? kAutoLangage() : row - 1;
  };
  dlg->applyTexts = [this] { SetTexts(); };
  return dlg;
}
