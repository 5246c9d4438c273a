/*
 * Saves an editor's text without losing changes. Quelle_sichern compares the file on disk
 * (Dateibefund) with whether the editor was edited, then reloads, writes, or asks through
 * Speicher_Rueckfragen. Text_ohne_Datei_sichern handles edited text that belongs to no file. Each
 * question is a Speicherfrage with its German text, and Antwort turns any answer that question
 * kind does not offer into abbrechen. After a failed write, Anderswo_sichern keeps offering
 * "Speichern unter" until a save succeeds or the user gives up, and the outcome goes to the
 * message list.
 */
#include "ide/kern/quelle_sichern.h"

#include "ide/kern/datei_schreiben.h"
#include "ide/kern/meldungsliste.h"
#include "platform/ausgabedatei.h"

namespace tivora {

namespace fs = std::filesystem;

namespace {

using Befund = Datei_Abgleich::Befund;

// The opening shared by the file questions: the path indented on its own line between blank lines.
std::string Datei_Zeilen(const fs::path& datei) { return "Die Datei\n\n    " + datei.string() + "\n\n"; }

Speicherfrage Fremde_Aenderung(const fs::path& datei) {
  return {Speicherfrage::Art::fremde_aenderung, datei,
          Datei_Zeilen(datei) +
              "wurde von einem anderen Programm geändert, seit TIVORA sie geladen oder gespeichert hat. "
              "Im Editor stehen Änderungen, die noch nicht gespeichert sind.\n\n"
              "\"Neu laden\": die Datei von der Festplatte laden; die Änderungen im Editor gehen verloren.\n"
              "\"Überschreiben\": den Text des Editors speichern; die Änderungen des anderen Programms gehen "
              "verloren."};
}

// At exit the question also offers leaving without saving; Angeboten accepts ohne_speichern for
// beim_beenden but not for nicht_speicherbar.
Speicherfrage Nicht_speicherbar(const fs::path& datei, const std::string& grund, bool beim_beenden) {
  if (beim_beenden)
    return {Speicherfrage::Art::beim_beenden, datei,
            Datei_Zeilen(datei) + "konnte beim Beenden nicht gespeichert werden: " + grund +
                ".\n\nDie Änderungen stehen nur im Editor. \"Speichern unter ...\" sichert sie in einer anderen "
                "Datei, \"Ohne Speichern beenden\" verwirft sie, \"Zurück zum Fenster\" lässt TIVORA offen."};
  return {Speicherfrage::Art::nicht_speicherbar, datei,
          Datei_Zeilen(datei) + "konnte nicht gespeichert werden: " + grund +
              ".\n\nDie Änderungen stehen nur im Editor. \"Speichern unter ...\" sichert sie in einer anderen "
              "Datei."};
}

constexpr std::string_view kOhne_Datei = "Der Text im Editor ist noch in keiner Datei gespeichert.\n\n";

// A compile needs a file, so its question offers only "Speichern unter"; other occasions also
// offer discarding the text.
Speicherfrage Ohne_Datei(Textanlass anlass) {
  if (anlass == Textanlass::kompilieren)
    return {Speicherfrage::Art::ohne_datei_kompilieren, {},
            std::string(kOhne_Datei) +
                "Kompiliert werden kann nur ein gespeichertes Programm. \"Speichern unter ...\" sichert den Text in "
                "einer Datei; sie ist dann das Programm, und es wird kompiliert."};
  return {Speicherfrage::Art::ohne_datei, {},
          std::string(kOhne_Datei) +
              "\"Speichern unter ...\" sichert ihn in einer Datei, die dann das Programm ist. \"Verwerfen\" "
              "lässt ihn fallen, \"Abbrechen\" lässt alles, wie es ist."};
}

void Nicht_gespeichert_melden(Meldungsliste& meldungen, const fs::path& datei) {
  meldungen.Meldung_ausgeben("*** Fehler: die Datei " + datei.string() + " konnte nicht gespeichert werden ***",
                             FARBE_ROT);
}

// The answer counts only when the question offers it.
bool Angeboten(Speicherfrage::Art art, Speicherantwort a) {
  // Example: a nicht_speicherbar question answered with ohne_speichern gives false here, so
  // Antwort returns abbrechen and nothing is discarded.
  switch (art) {
    case Speicherfrage::Art::fremde_aenderung:
      return a == Speicherantwort::neu_laden || a == Speicherantwort::ueberschreiben;
    case Speicherfrage::Art::nicht_speicherbar:
      return a == Speicherantwort::speichern_unter;
    case Speicherfrage::Art::beim_beenden:
    case Speicherfrage::Art::ohne_datei:
      return a == Speicherantwort::speichern_unter || a == Speicherantwort::ohne_speichern;
    case Speicherfrage::Art::ohne_datei_kompilieren:
      return a == Speicherantwort::speichern_unter;
  }
  return false;
}

Speicherantwort Antwort(Speicher_Rueckfragen& r, const Speicherfrage& frage) {
  const Speicherantwort a = r.Fragen(frage);
  return Angeboten(frage.art, a) ? a : Speicherantwort::abbrechen;
}

// Writes the editor's text to the file the user picked (the main source
// gets its ".pas"); the editor belongs to that file from then on. False,
// with the reason in `grund` and a message, when it cannot be written.
bool Unter_Namen_schreiben(Sicherbare_Quelle& quelle, const fs::path& gewaehlt, Meldungsliste& meldungen,
                           std::string& grund, fs::path& ziel) {
  // ziel is set before the write, so a caller can name the file that failed.
  ziel = quelle.Speicherziel(gewaehlt);
  const int fehler = quelle.Schreiben(ziel);
  if (fehler != 0) {
    grund = plattform::Schreibfehler_Text(fehler);
    Nicht_gespeichert_melden(meldungen, ziel);
    return false;
  }
  // The editor is bound to the new file only after a successful write; on failure it keeps its old
  // file.
  quelle.Umbenennen(ziel);
  return true;
}

// After `datei` could not be written (`grund`): offers "Speichern unter"
// until a save succeeds (the file it went to in `ziel`), the user leaves
// without saving (at exit) or cancels. A cancelled file dialog asks again.
Sicherung Anderswo_sichern(Sicherbare_Quelle& quelle, const fs::path& datei, std::string grund, bool beim_beenden,
                           Speicher_Rueckfragen& rueckfragen, Meldungsliste& meldungen, fs::path& ziel) {
  for (;;) {
    switch (Antwort(rueckfragen, Nicht_speicherbar(datei, grund, beim_beenden))) {
      case Speicherantwort::speichern_unter: {
        const std::optional<fs::path> gewaehlt = rueckfragen.Speichern_unter(datei);
        // A cancelled or empty file dialog asks the question again; only the question's own
        // answers end the loop.
        if (!gewaehlt || gewaehlt->empty()) continue;
        // On failure `grund` holds the new error, so the next question gives the reason the chosen
        // file failed while still naming `datei`.
        if (!Unter_Namen_schreiben(quelle, *gewaehlt, meldungen, grund, ziel)) continue;
        return Sicherung::gesichert;
      }
      case Speicherantwort::ohne_speichern:
        return Sicherung::verworfen;
      // abbrechen, and any answer the question does not offer.
      default:
        return Sicherung::abgebrochen;
    }
  }
}

}  // namespace

Sicherung Quelle_sichern(Sicherbare_Quelle& quelle, Sicherungsart art, Speicher_Rueckfragen& rueckfragen,
                         Meldungsliste& meldungen) {
  const fs::path datei = quelle.Datei();
  const Befund befund = quelle.Dateibefund();
  if (!quelle.Bearbeitet()) {
    // Nothing of the editor's own to keep: its file stays as it is, also
    // when it was deleted, unless a compile needs it back.
    if (befund == Befund::geaendert) {
      // The change made elsewhere is taken over without asking; it is reported only when Neu_laden
      // succeeds.
      if (quelle.Neu_laden())
        meldungen.Meldung_ausgeben(
            "... Datei " + datei.string() + " wurde von einem anderen Programm geändert und neu geladen",
            FARBE_DUNKELBLAU);
      return Sicherung::gesichert;
    }
    // An unchanged file, any unedited file at exit, and a missing file that need not be created
    // are all left as they are.
    if (befund == Befund::unveraendert || art.beim_beenden || (befund == Befund::fehlt && !art.neu_anlegen))
      return Sicherung::gesichert;
    // Written anew (a missing file, or one the editor never read): a
    // failure loses nothing and is only reported.
    if (quelle.Schreiben(datei) == 0) return Sicherung::gesichert;
    // abbrechen lets a caller such as a compile stop, although the editor's text itself is not
    // lost.
    Nicht_gespeichert_melden(meldungen, datei);
    return Sicherung::abgebrochen;
  }
  if (befund == Befund::geaendert) {
    // Both the editor and the file on disk were changed: the user chooses which one wins.
    switch (Antwort(rueckfragen, Fremde_Aenderung(datei))) {
      case Speicherantwort::neu_laden:
        return quelle.Neu_laden() ? Sicherung::gesichert : Sicherung::abgebrochen;
      case Speicherantwort::ueberschreiben:
        // Goes on to the write below, replacing the other program's changes.
        break;
      default:
        return Sicherung::abgebrochen;
    }
  }

  std::string grund;
  // An edited file that vanished is not created again unless neu_anlegen; the user is led to
  // "Speichern unter" with this reason.
  if (befund == Befund::fehlt && !art.neu_anlegen) {
    grund = "die Datei ist nicht mehr vorhanden (gelöscht oder verschoben)";
  } else {
    const int fehler = quelle.Schreiben(datei);
    if (fehler == 0) return Sicherung::gesichert;
    grund = plattform::Schreibfehler_Text(fehler);
  }
  Nicht_gespeichert_melden(meldungen, datei);
  fs::path ziel;
  // `datei` stays the name shown in the questions; `ziel` receives the file the text went to.
  const Sicherung s = Anderswo_sichern(quelle, datei, grund, art.beim_beenden, rueckfragen, meldungen, ziel);
  if (s == Sicherung::gesichert)
    meldungen.Meldung_ausgeben("... Datei " + datei.string() + " wurde unter " + ziel.string() + " gespeichert",
                               FARBE_DUNKELBLAU);
  return s;
}

Sicherung Text_ohne_Datei_sichern(Sicherbare_Quelle& quelle, Textanlass anlass, Sicherungsart art,
                                  const fs::path& ordner, Speicher_Rueckfragen& rueckfragen,
                                  Meldungsliste& meldungen) {
  // Unedited text has nothing to keep and counts as saved.
  if (!quelle.Bearbeitet()) return Sicherung::gesichert;
  for (;;) {
    // A plain save opens the file dialog directly; other occasions first ask whether to save or
    // discard.
    if (anlass != Textanlass::speichern) {
      const Speicherantwort a = Antwort(rueckfragen, Ohne_Datei(anlass));
      if (a == Speicherantwort::ohne_speichern) return Sicherung::verworfen;
      if (a != Speicherantwort::speichern_unter) return Sicherung::abgelehnt;
    }
    const std::optional<fs::path> gewaehlt = rueckfragen.Speichern_unter(ordner);
    if (!gewaehlt || gewaehlt->empty()) {
      // "Speichern" alone asked nothing: its dialog cancelled is the end.
      if (anlass == Textanlass::speichern) return Sicherung::abgelehnt;
      // A cancelled dialog on another occasion brings the question back.
      continue;
    }
    std::string grund;
    fs::path ziel;
    Sicherung s = Sicherung::gesichert;
    if (!Unter_Namen_schreiben(quelle, *gewaehlt, meldungen, grund, ziel)) {
      // A copy is needed because `ziel` is passed by reference and overwritten by
      // Anderswo_sichern, while the questions keep naming the file that failed.
      const fs::path gescheitert = ziel;
      s = Anderswo_sichern(quelle, gescheitert, grund, art.beim_beenden, rueckfragen, meldungen, ziel);
    }
    if (s == Sicherung::gesichert)
      meldungen.Meldung_ausgeben("... der Text des Editors wurde als " + ziel.string() + " gespeichert",
                                 FARBE_DUNKELBLAU);
    return s;
  }
}

// Empty when the file can be written; otherwise the hint tells whether the folder is also closed,
// which also stops the compiler's .asm and .hex output there.
std::string Schreibschutz_Hinweis(const fs::path& datei) {
  if (Schreibhindernis(datei) == 0) return {};
  if (Ordner_Schreibhindernis(datei) != 0)
    return "... Datei " + datei.string() + " ist schreibgeschützt: ihr Ordner ist nicht beschreibbar, Änderungen "
           "und die Ausgabedateien des Compilers (.asm, .hex) können dort nicht gespeichert werden";
  return "... Datei " + datei.string() + " ist schreibgeschützt: Änderungen können dort nicht gespeichert werden";
}

}  // namespace tivora
