/*
 * Holds the program's wordings as constant tables: rows pair an entry with one wording for each of
 * three languages, and lone rows hold one wording for each language. Columns are indexed by the
 * language number the preferences hold, in the order English, French, German. The accessors return
 * spans or references to these arrays. They have static storage, so what the accessors return
 * stays valid for the whole run. TextModule and the language pass copy the columns into strings.
 * The static_asserts make the build fail when inOrder rejects a table against its range of
 * entries.
 */
#include "texts/TextTable.h"

namespace TextTable {
namespace {

// Wording, misspellings and trailing blanks are the program's own and are
// kept exactly: other parts compose messages from them.
constexpr EntryRow Entries[] = {
    {Txt::Cancel, {u"Cancel", u"Annuler", u"Abbrechen"}},
    {Txt::Ok, {u"Ok", u"Ok", u"Ok"}},
    {Txt::Warning, {u"Warning", u"Attention", u"Warnung"}},
    {Txt::Welcome, {u"Wellcome in", u"Bienvenue dans", u"Willkommen"}},
    {Txt::ClickToStart,
     {u"Click in the window to start...", u"Cliquez dans la fenêtre pour démarrer...",
      u"Klicken Sie im Fenster zu starten ..."}},
    {Txt::FatalError,
     {u"You are the victim of a near fatal mistake...",
      u"Vous êtes victime d'une erreur presque fatale...",
      u"Sie sind das Opfer einer beinahe tödlichen Fehler..."}},
    {Txt::ReadError, {u"Read error.", u"Erreur de lecture.", u"Fehler beim Lesen."}},
    {Txt::FileNotFound, {u"File not found.", u"Fichier introuvable.", u"Datei nicht gefunden."}},
    {Txt::DestNotExist,
     {u"Destination does not exist.", u"La destination n'existe pas.",
      u"Das Ziel ist nicht vorhanden."}},
    {Txt::AccessDenied, {u"Access denied.", u"Accès non autorisé.", u"Zugriff verweigert."}},
    {Txt::OutOfMemory, {u"Out of memory.", u"Mémoire insuffisante.", u"Nicht genügend Speicher."}},
    {Txt::FileInUse,
     {u"File in use.", u"Fichier en cours d'utilisation.", u"Datei wird verwendet."}},
    {Txt::InvalidName,
     {u"Invalid name or file already exist.", u"Nom incorrect ou le fichier existe déjà.",
      u"Ungültiger Name oder die Datei bereits vorhanden."}},
    {Txt::IOErrorFile,
     {u"Error Read/Write. file: ", u"Erreur Lecture/Ecriture. Fichier: ",
      u"Fehler Lesen/Schreiben. Datei: "}},
    {Txt::UnknownIOError,
     {u"Unknown error I/O ", u"Erreur inconnue E/S ", u"Unbekannter Fehler I / O"}},
    {Txt::Automatic, {u"Automatic", u"Automatique", u"Automatik"}},
    {Txt::English, {u"English", u"Anglais", u"Englisch"}},
    {Txt::French, {u"French", u"Français", u"Französisch"}},
    {Txt::German, {u"German", u"Allemand", u"Deutsch"}},
    {Txt::About, {u"About ", u"À propos de ", u"Über "}},
    {Txt::Version, {u"Version ", u"Version ", u"Version"}},
    {Txt::LocalIP, {u"Local IP adress", u"Adresse IP locale", u"lokale IP-Adresse"}},
    {Txt::VisitSite,
     {u"For updates, visit the site:", u"Pour les mises à jour visiter le site:",
      u"Für die Aktualisierung besuchen der Website:"}},
    {Txt::Preferences, {u"Preferences", u"Préférences", u"Einstellungen"}},
    {Txt::LangageChoice, {u"Langage choice", u"Choix du langage", u"Auswahl der Sprache"}},
};

// The build fails unless inOrder accepts Entries over the range from Txt::Cancel to Txt::ProgName.
static_assert(inOrder(Entries, Txt::Cancel, Txt::ProgName));

// A separate table for the recent-files entries, checked against the range from Txt::OpenRecent to
// Txt::Count.
constexpr EntryRow RecentsEntries[] = {
    {Txt::OpenRecent, {u"Open a recent file", u"Ouvrir un fichier récent", u"Letzte Datei öffnen"}},
    {Txt::RecentsList,
     {u"Recent files list", u"Liste des fichiers récents", u"Neueste Dateien Liste"}},
    {Txt::EraseRecents,
     {u"Erase the recent files list", u"Efface la liste des fichiers récents",
      u"Erase den letzten Dateilisten"}},
    {Txt::Open, {u"Open", u"Ouvrir", u"Öffnen"}},
    {Txt::RemoveFromList, {u"Remove from list", u"Retirer de la liste", u"Aus Liste entfernen"}},
    {Txt::ConfirmErase,
     {u"You really want to delete the list of recent files ?",
      u"Vous voulez vraiment effacer la liste des fichiers récents ?",
      u"Sie wollen wirklich die Liste der zuletzt geöffneten Dateien löschen?"}},
};

static_assert(inOrder(RecentsEntries, Txt::OpenRecent, Txt::Count));

// Each caption marks its letter for the keyboard with "&": a menu title its
// first letter, an item the first letter no other item of its menu has (the
// File menu's recent-files item, the quit item and the Help menu's maker,
// About and update items get theirs when the menu opens). On screen the texts
// read as they always did.
constexpr CaptionRow MenuCaptions[] = {
    {"FichierMenu", {u"&File", u"&Fichier", u"&Ablage"}},
    {"MenuOpen", {u"&Open", u"&Ouvrir", u"&Öffnen"}},
    {"FilePrtOptions", {u"&Printer options...", u"&Mise en page...", u"&Papierformat ..."}},
    {"EditMenu", {u"&Edit", u"&Édition", u"&Bearbeiten"}},
    {"EditUndo", {u"&Undo", u"&Annuler", u"&Widerrufen"}},
    {"EditCut", {u"&Cut", u"&Couper", u"&Ausschneiden"}},
    {"EditCopy", {u"C&opy", u"C&opier", u"&Kopieren"}},
    {"EditPaste", {u"&Paste", u"Co&ller", u"&Einsetzen"}},
    {"EditEffacer", {u"C&lear", u"&Effacer", u"&Löschen"}},
    {"EditSelectAll", {u"&Select All", u"&Tout Sélectionner", u"Alle&s auswählen"}},
    {"MenuTools", {u"&Tools", u"&Outils", u"&Werkzeuge"}},
    {"MenuShowHideTools",
     {u"&Show tools", u"&Montrer les outils", u"&Werkzeugepalette einblenden"}},
    {"AideMenu", {u"&Help", u"&Aide", u"&Hilfe"}},
    {"AideHelp", {u"&Skirmora help...", u"&Aide de Skirmora...", u"&Hilfe Skirmora..."}},
    {"AidePreferences", {u"&Preferences...", u"&Préférences...", u"&Einstellungen ..."}},
};

// The leading blanks indent the description in the About box.
constexpr Wordings InfoLines[] = {
    {u"     Skirmora is a game: rocket against bomber.",
     u"     Skirmora est un jeu: fusée contre bombardier.",
     u"   Skirmora ist ein Spiel: Rakete gegen Bomber."},
    {u"     Type F1 for access to the help file.",
     u"     Tapez F1 fpour accéder au fichier d'aide.",
     u"   Geben Sie F1 für Zugriff in der Hilfe."},
    {u"     Modification date: March 2, 2015", u"     Date de modification: 2 mars 2015",
     u"   Datum der Änderung: 2. März 2015"},
    {u"           Creation date: November 18, 2014",
     u"            Date de création: 18 novembre 2014",
     u"         Erstellungsdatum: 18. November 2014"},
};

// Not shown on screen: the chosen column becomes the language part of the products page name.
constexpr Wordings ProductsPageLanguage = {u"English", u"French", u"German"};

// The caption placed before the contact address.
constexpr Wordings EmailToCaption = {u"Suggestions and comments, write to:",
                                     u"Suggestions et remarques, écrivez à:",
                                     u"Anregungen und Anmerkungen schreiben Sie bitte an:"};

// Shown when no program opened an address, with the address offered for copying.
constexpr Wordings AddressNotOpened = {
    u"No program could open this address. You can copy it from here:",
    u"Aucun programme n'a pu ouvrir cette adresse. Vous pouvez la copier ici :",
    u"Kein Programm konnte diese Adresse öffnen. Sie können sie hier kopieren:"};

// The name given to the game area.
constexpr Wordings GameAreaName = {u"Game area", u"Zone de jeu", u"Spielfeld"};

// %1 is the rocket key, %2 the bomb key.
constexpr Wordings GameAreaDescription = {
    u"Press %1 to fire the rocket and %2 to drop the bomb.",
    u"Appuyez sur %1 pour lancer la fusée et sur %2 pour lâcher la bombe.",
    u"Drücken Sie %1, um die Rakete zu starten, und %2, um die Bombe abzuwerfen."};

// The name given to the game description.
constexpr Wordings DescriptionName = {u"Description", u"Présentation du jeu", u"Beschreibung"};

} // namespace

// Each accessor returns a view over one of the constexpr arrays above, with nothing copied.
std::span<const EntryRow> entries() {
  return Entries;
}
std::span<const EntryRow> recentsEntries() {
  return RecentsEntries;
}
// Rows are matched by the object name in their first field, not by a Txt entry.
std::span<const CaptionRow> menuCaptions() {
  return MenuCaptions;
}
// Four rows; infosText turns one column into four lines.
std::span<const Wordings> infoLines() {
  return InfoLines;
}
// The callers index these three columns directly with the language number.
const Wordings &productsPageLanguage() {
  return ProductsPageLanguage;
}
const Wordings &emailToCaption() {
  return EmailToCaption;
}
const Wordings &addressNotOpened() {
  return AddressNotOpened;
}
const Wordings &gameAreaName() {
  return GameAreaName;
}
const Wordings &gameAreaDescription() {
  return GameAreaDescription;
}
const Wordings &descriptionName() {
  return DescriptionName;
}

} // namespace TextTable
