#include "texts/TextTable.h"

namespace {

using Row = TextTable::Row<UpdateTxt>;

// The wording, the German grammar and the updater's name included, is the
// program's own and is kept exactly. The two lines of the not-connected text
// are joined by the platform's line ending.
constexpr Row Rows[] = {
    {UpdateTxt::MsgUpdaterFailed,
     {u"Failed to initialize Sparkle", u"Echec à l'initialisation de Sparkle",
      u"Fehler bei der Initialisierung von Sparkle"}},
    {UpdateTxt::MenuCheckUpdate,
     {u"Check for update", u"Vérifier les mises à jour", u"Nach Updates suchen"}},
    {UpdateTxt::CBUpdAtStart,
     {u"Check for updates at start", u"Vérifier les mises à jour au démarrage",
      u"Nach Updates beim Start"}},
    {UpdateTxt::MsgNotConnected,
     {u"You are not connected to a network.\nYou cannot check for update...",
      u"Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour...",
      u"Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht nach Updates "
      u"suchen..."}},
    {UpdateTxt::EventLogTitle,
     {u"Events Log", u"Registre des événements", u"Bericht der Ereignisse"}},
    {UpdateTxt::UpdateWindowTitle,
     {u"Software Update", u"Mise à jour du logiciel", u"Software-Aktualisierung"}},
    {UpdateTxt::UpdateAvailable,
     {u"A new version of Skirmora is available!",
      u"Une nouvelle version de Skirmora est disponible !",
      u"Eine neue Version von Skirmora ist verfügbar!"}},
    {UpdateTxt::UpdateVersions,
     {u"Skirmora %1 is now available; you have %2. Would you like to install it now?",
      u"Skirmora %1 est disponible ; vous avez la version %2. Voulez-vous l'installer "
      u"maintenant ?",
      u"Skirmora %1 ist jetzt verfügbar; Sie haben %2. Möchten Sie es jetzt installieren?"}},
    {UpdateTxt::ReleaseNotes, {u"Release notes:", u"Notes de version :", u"Versionshinweise:"}},
    {UpdateTxt::ReleaseNotesLink,
     {u"Read the release notes in your browser",
      u"Lire les notes de version dans votre "
      u"navigateur",
      u"Versionshinweise im Browser lesen"}},
    {UpdateTxt::NoReleaseNotes,
     {u"No release notes were given for this version.",
      u"Aucune note de version n'accompagne cette version.",
      u"Für diese Version gibt es keine Versionshinweise."}},
    {UpdateTxt::InstallNow, {u"Install Update", u"Installer", u"Installieren"}},
    {UpdateTxt::RemindLater, {u"Remind Me Later", u"Me le rappeler plus tard", u"Später erinnern"}},
    {UpdateTxt::SkipVersion,
     {u"Skip This Version", u"Ignorer cette version", u"Diese Version überspringen"}},
    {UpdateTxt::Downloading,
     {u"Downloading the update...", u"Téléchargement de la mise à jour...",
      u"Das Update wird heruntergeladen..."}},
    {UpdateTxt::DownloadSize, {u"%1 of %2", u"%1 sur %2", u"%1 von %2"}},
    {UpdateTxt::UpToDate,
     {u"You're up to date!\nSkirmora %1 is the newest version available.",
      u"Vous êtes à jour !\nSkirmora %1 est la version la plus récente.",
      u"Sie sind auf dem neuesten Stand!\nSkirmora %1 ist die neueste verfügbare Version."}},
    {UpdateTxt::CheckFailed,
     {u"The check for updates failed.\n%1", u"La recherche de mises à jour a échoué.\n%1",
      u"Die Suche nach Updates ist fehlgeschlagen.\n%1"}},
    {UpdateTxt::DownloadFailed,
     {u"The update could not be downloaded; nothing was changed.\n%1",
      u"La mise à jour n'a pas pu être téléchargée ; rien n'a été modifié.\n%1",
      u"Das Update konnte nicht heruntergeladen werden; nichts wurde verändert.\n%1"}},
    {UpdateTxt::ReasonNetwork,
     {u"The update server could not be reached. Please try again later.",
      u"Le serveur des mises à jour est injoignable. Veuillez réessayer plus tard.",
      u"Der Update-Server ist nicht erreichbar. Bitte versuchen Sie es später erneut."}},
    {UpdateTxt::ReasonRefused,
     {u"The update information did not pass the security checks and was refused.",
      u"Les informations de mise à jour n'ont pas passé les contrôles de sécurité et ont été "
      u"refusées.",
      u"Die Update-Informationen haben die Sicherheitsprüfung nicht bestanden und wurden "
      u"abgelehnt."}},
    {UpdateTxt::ReasonNoRelease,
     {u"No release is offered for this system.",
      u"Aucune version n'est proposée pour ce "
      u"système.",
      u"Für dieses System wird keine Version angeboten."}},
    {UpdateTxt::Installing,
     {u"Installing the update...", u"Installation de la mise à jour...",
      u"Das Update wird installiert..."}},
    {UpdateTxt::InstallFailed,
     {u"The update could not be installed; this version stays in place.\n%1",
      u"La mise à jour n'a pas pu être installée ; cette version reste en place.\n%1",
      u"Das Update konnte nicht installiert werden; diese Version bleibt erhalten.\n%1"}},
    {UpdateTxt::SavedArchive,
     {u"The update was downloaded and verified, and saved as:\n%1\n\nInstall it the way "
      u"you installed Skirmora. About this release: %2",
      u"La mise à jour a été téléchargée, vérifiée et enregistrée sous :\n%1\n\nInstallez-la "
      u"comme vous avez installé Skirmora. À propos de cette version : %2",
      u"Das Update wurde heruntergeladen, geprüft und gespeichert unter:\n%1\n\nInstallieren "
      u"Sie es so, wie Sie Skirmora installiert haben. Zu dieser Version: %2"}},
    {UpdateTxt::SaveFailed,
     {u"The update could not be saved in your download folder.\n%1",
      u"La mise à jour n'a pas pu être enregistrée dans votre dossier de téléchargements.\n%1",
      u"Das Update konnte nicht in Ihrem Download-Ordner gespeichert werden.\n%1"}},
    {UpdateTxt::UpdatedElsewhere,
     {u"This copy of Skirmora is updated by the system that installed it.",
      u"Cette copie de Skirmora est mise à jour par le système qui l'a installée.",
      u"Diese Kopie von Skirmora wird von dem System aktualisiert, das sie installiert hat."}},
    {UpdateTxt::ReasonNoSpace,
     {u"There is no space left in the temporary folder %1.",
      u"Il n'y a plus de place dans le dossier temporaire %1.",
      u"Im temporären Ordner %1 ist kein Platz mehr frei."}},
    {UpdateTxt::ReasonWriteFailed,
     {u"The update could not be written to the temporary folder: %1",
      u"La mise à jour n'a pas pu être écrite dans le dossier temporaire : %1",
      u"Das Update konnte nicht in den temporären Ordner geschrieben werden: %1"}},
    {UpdateTxt::ReasonOutOfDate,
     {u"The update information is out of date. Please try again later.",
      u"Les informations de mise à jour sont périmées. Veuillez réessayer plus tard.",
      u"Die Update-Informationen sind veraltet. Bitte versuchen Sie es später erneut."}},
    {UpdateTxt::CBUpdAtStartLeftOut,
     {u"This copy of Skirmora has no updater of its own: it is updated by the system that "
      u"installed it.",
      u"Cette copie de Skirmora n'a pas de mise à jour intégrée : elle est mise à jour par le "
      u"système qui l'a installée.",
      u"Diese Kopie von Skirmora hat keine eigene Aktualisierung: Sie wird von dem System "
      u"aktualisiert, das sie installiert hat."}},
    {UpdateTxt::ReasonIncomplete,
     {u"A part of Skirmora that updates need is missing. Please install Skirmora again.",
      u"Une partie de Skirmora nécessaire aux mises à jour est absente. Veuillez réinstaller "
      u"Skirmora.",
      u"Ein für Updates nötiger Teil von Skirmora fehlt. Bitte installieren Sie Skirmora neu."}},
};

static_assert(TextTable::inOrder(Rows, UpdateTxt{}, UpdateTxt::Count),
              "one row per update text, in the order of the enumeration");

} // namespace

std::span<const TextTable::Row<UpdateTxt>> TextTable::updateEntries() {
  return Rows;
}
