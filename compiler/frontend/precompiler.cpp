// The precompiler: main source and include files into PRE_Liste, with
// conditional compilation and the debugger's stop lines.
#include <algorithm>
#include <string>

#include "compiler/frontend/anweisungsteile.h"
#include "compiler/frontend/compiler.h"
#include "compiler/frontend/compilerschalter.h"
#include "compiler/frontend/pre_zeile.h"
#include "platform/pfade.h"
#include "platform/textdatei.h"
#include "platform/zeichen.h"

namespace tivora {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view MODUL_START = "Compiler/Start_PreCompiler";
constexpr std::string_view MODUL_INC_ERZEUGEN = "Compiler/INC_Eintrag_erzeugen";
constexpr std::string_view MODUL_INC_EINLESEN = "Compiler/INC_Datei_einlesen";
constexpr std::string_view MODUL_DEBUGGER = "Compiler/Start_PreCompiler/Debugger_Zeile_einfuegen";
constexpr std::string_view MODUL_SCHALTER = "Compiler/Compilerschalter_auswerten";
constexpr std::string_view MODUL_INC_ANWEISUNG = "Compiler/INC_Anweisung_auswerten";

// Comparing a prefix cut with substr(0, n) gives false for a line shorter than `anfang` instead of
// reading past its end; an empty `anfang` matches every line.
bool Beginnt_mit(std::string_view zeile, std::string_view anfang) {
  return zeile.substr(0, anfang.size()) == anfang;
}

std::string Nicht_abgeschlossen_Text(std::string_view zeile) {
  return "Die Compileranweisung <" + std::string(zeile) + "> ist nicht mit } abgeschlossen";
}

// What keeps a file from being read, as the end of a message; empty when
// there is nothing at the path.
std::string Lesefehler(const fs::path& pfad) {
  // A file that checks as readable but still failed to load gets the generic read-error ending;
  // any other state takes its text from Lesehindernis_Text, which is empty when nothing is at the
  // path.
  const plattform::Dateipruefung p = plattform::Datei_pruefen(pfad);
  if (p.zustand == plattform::Dateizustand::lesbar) return " kann nicht gelesen werden (Lesefehler)";
  return plattform::Lesehindernis_Text(p);
}

std::string INCLUDE_Lesefehler_Text(const std::string& name, const fs::path& pfad) {
  // An empty name names no file (not the source folder).
  const std::string grund = name.empty() ? std::string() : Lesefehler(pfad);
  // No reason means nothing was found at the path, or the name was empty, so the message says the
  // file was not found rather than unreadable.
  if (grund.empty()) return "INCLUDE-Dateien <" + name + "> konnte nicht gefunden werden";
  return "Die INCLUDE-Datei <" + name + ">" + grund;
}

std::string Zu_grosse_Datei_Text(const std::string& name) {
  return "Die Datei <" + name + "> ist groesser als " +
         std::to_string(plattform::MAX_TEXTDATEI_BYTES) + " Bytes und wird nicht gelesen";
}

// Lines above MAX_ZEILEN_JE_DATEI are refused by the callers, so the largest line index the
// message names is that limit minus one.
std::string Zu_langer_Text(const std::string& name) {
  return "Die Datei <" + name + "> hat mehr als " + std::to_string(MAX_ZEILEN_JE_DATEI) +
         " Zeilen; erlaubt sind hoechstens " + std::to_string(MAX_ZEILEN_JE_DATEI) +
         " Zeilen (Zeilennummern 0 bis " + std::to_string(MAX_ZEILEN_JE_DATEI - 1) + ")";
}

// One run of the precompiler; the nested steps share its state.
class PreCompiler_Lauf {
 public:
  // The run holds references to the compiler and its host's settings, so it must not outlive the
  // Start_PreCompiler call that makes it.
  explicit PreCompiler_Lauf(Compiler_class& c) : c_(c), e_(c.Host().Einstellungen()) {}

  void Ausfuehren() {
    const fs::path pfad = PAS_Datei_Pfad(e_);
    std::vector<std::string> zeilen;
    // A missing file is treated as unreadable without trying to read it, so the message below can
    // tell "not present" apart from a read error.
    const plattform::Leseergebnis gelesen = plattform::Datei_existiert(pfad)
                                                ? plattform::Textdatei_einlesen(pfad, zeilen)
                                                : plattform::Leseergebnis::nicht_lesbar;
    if (gelesen == plattform::Leseergebnis::zu_gross) {
      c_.Fehler().Fehler_eintragen(MODUL_START, Zu_grosse_Datei_Text(pfad.string()), 0, 0, 1);
      return;
    }
    // Each early return happens before PRE_Liste and Quelltext_Liste are touched, so after a
    // failed read they still hold whatever an earlier run left there.
    if (gelesen != plattform::Leseergebnis::gelesen) {
      const std::string grund = Lesefehler(pfad);
      c_.Fehler().Fehler_eintragen(MODUL_START,
                                   "Quelldatei:" + pfad.string() + (grund.empty() ? " nicht vorhanden" : grund),
                                   0, 0, 1);
      return;
    }
    // The comparison is strict, so a file of exactly MAX_ZEILEN_JE_DATEI lines is accepted.
    if (zeilen.size() > static_cast<std::size_t>(MAX_ZEILEN_JE_DATEI)) {
      c_.Fehler().Fehler_eintragen(MODUL_START, Zu_langer_Text(pfad.string()), 0, 0, 1);
      return;
    }

    c_.PRE_Liste.clear();
    // Capacity is only a guess with a quarter extra for include lines; more include lines simply
    // grow the list.
    c_.PRE_Liste.reserve(zeilen.size() + zeilen.size() / 4 + 16);
    // The raw lines are moved into Quelltext_Liste, and the loop and Debugger_Stopps_pruefen read
    // them from there; `zeilen` is empty afterwards.
    c_.Quelltext_Liste = std::move(zeilen);

    const auto& quelle = c_.Quelltext_Liste;
    // One flag per main-source line, index-aligned with Quelltext_Liste, saying whether that line
    // was switched off.
    std::vector<bool> abgeschaltet;
    abgeschaltet.reserve(quelle.size());
    for (std::size_t i = 0; i < quelle.size(); ++i) {
      // Order matters: a planted dbg call replaces the line before the switches see it, and the
      // skip flag as this line's directive leaves it decides whether the line itself is written
      // commented out. The include file is read last, so its lines follow the directive in
      // PRE_Liste.
      std::string zeile = Zeile_trimmen(quelle[i]);
      if (Debugger_Zeile_einfuegen(zeile, i)) stopps_.push_back(i);
      Compilerschalter_auswerten(zeile, skip_haupt_, 1, i);
      PRE_Zeile_anhaengen("001", i, skip_haupt_, zeile);
      abgeschaltet.push_back(skip_haupt_);
      // Only lines that are switched on pull in include files.
      if (!skip_haupt_) INC_Anweisung_auswerten(zeile, i);
    }
    Debugger_Stopps_pruefen(abgeschaltet);

    // A skip flag still set after the last line means a conditional block was never closed.
    if (skip_haupt_)
      c_.Host().Zeile_hinzufuegen(
          "*** Fehler im PreCompiler: alle Compilerschalter in den Quell-Dateien muessen mit "
          "$ENDIF abgeschlossen werden ***");

    // With logging off, both companion files are deleted so that none from an earlier run stays
    // beside the source.
    const fs::path pre = Begleitdatei(e_, ".pre");
    const fs::path def = Begleitdatei(e_, ".def");
    if (e_.LOG_Dateien_erzeugen) {
      int fehlernummer = 0;
      if (!plattform::Textdatei_schreiben(pre, c_.PRE_Liste, &fehlernummer))
        c_.Host().Begleitdatei_nicht_geschrieben(pre, fehlernummer);
      // The .def file lists the symbols the switches hold at the end of the run, copied into a
      // vector of strings for the writer.
      if (!plattform::Textdatei_schreiben(
              def, std::vector<std::string>(schalter_.Symbole().begin(), schalter_.Symbole().end()), &fehlernummer))
        c_.Host().Begleitdatei_nicht_geschrieben(def, fehlernummer);
    } else {
      plattform::Datei_loeschen(pre);
      plattform::Datei_loeschen(def);
    }
  }

 private:
  // Example: nummer "001", i = 7, line "x:=1;" gives "0010007x:=1;"; with skip set it gives
  // "0010007// x:=1;". The 3 in the reserve is room for that "// ".
  void PRE_Zeile_anhaengen(std::string_view nummer, std::size_t i, bool skip,
                           const std::string& zeile) {
    std::string nr = std::to_string(i);
    Nullen_voranstellen(nr, PRE_ZEILEN_FELD);
    std::string pre;
    pre.reserve(nummer.size() + nr.size() + 3 + zeile.size());
    pre += nummer;
    pre += nr;
    if (skip) pre += "// ";
    pre += zeile;
    c_.PRE_Liste.push_back(std::move(pre));
  }

  // An empty main-source line marked as stop point becomes a call of dbg;
  // true when it did.
  bool Debugger_Zeile_einfuegen(std::string& zeile, std::size_t i) {
    // Debug_Zeilen holds one marker per line, and 'c' marks a stop; lines beyond its length are
    // never stops.
    if (!e_.DBG_aktiv || i >= e_.Debug_Zeilen.size() || e_.Debug_Zeilen[i] != 'c') return false;
    if (zeile.empty()) {
      // Example: the empty line at index 4 becomes "dbg(1,5);", because the second argument is the
      // 1-based line number.
      zeile = "dbg(1," + std::to_string(i + 1) + ");";
      c_.Host().Zeile_hinzufuegen("... Debugger Zeile aktiviert");
      return true;
    }
    // A marked line that is not empty is counted and refused; Start_PreCompiler sets the count
    // back to zero for each run.
    ++c_.Debugger_Zeilen_abgelehnt;
    c_.Host().Zeile_hinzufuegen("*** Fehler im Debugger: die markierte Zeile muss eine Leerzeile sein ***");
    return false;
  }

  // A call of dbg stops the program only in a statement part: the first
  // one planted elsewhere (or switched off) is an error at its line, which
  // would otherwise confuse the parser or never stop without a word. The
  // places are those the debugger's gutter offers.
  void Debugger_Stopps_pruefen(const std::vector<bool>& abgeschaltet) {
    // Zeilen_Orte classifies every main-source line using the skip flags. The return after the
    // first report means at most one misplaced stop is reported per run.
    if (stopps_.empty()) return;
    const std::vector<Zeilen_Ort> orte = Zeilen_Orte(c_.Quelltext_Liste, abgeschaltet);
    for (const std::size_t i : stopps_) {
      if (i >= orte.size() || orte[i] == Zeilen_Ort::Anweisungsteil) continue;
      c_.Fehler().Fehler_eintragen(MODUL_DEBUGGER,
                                   "An der markierten Zeile " + std::to_string(i + 1) +
                                       " haelt das Programm nie an (" + std::string(Ort_Grund(orte[i])) + ")",
                                   1, static_cast<int32_t>(i), 1);
      return;
    }
  }

  // One skip flag per file and no nesting: the first {$ENDIF} ends skipping.
  // A directive that acts on this line but is not closed is reported at
  // the line (file `datei`, line index `i`).
  void Compilerschalter_auswerten(const std::string& zeile, bool& skip, int32_t datei, std::size_t i) {
    // An unclosed {$DEFINE} counts only outside skipped text, but unclosed IFDEF, ELSE and ENDIF
    // are reported even while skipping. Either way the line is still passed to Zeile_auswerten.
    if ((!skip && Nicht_abgeschlossen(zeile, SCHALTER_DEFINE)) || Nicht_abgeschlossen(zeile, SCHALTER_IFDEF) ||
        Nicht_abgeschlossen(zeile, "{$ELSE") || Nicht_abgeschlossen(zeile, "{$ENDIF")) {
      c_.Fehler().Fehler_eintragen(MODUL_SCHALTER, Nicht_abgeschlossen_Text(zeile), datei,
                                   static_cast<int32_t>(i), 1);
    }
    schalter_.Zeile_auswerten(zeile, skip);
  }

  static constexpr std::string_view INC = SCHALTER_INCLUDE;

  void INC_Anweisung_auswerten(const std::string& zeile, std::size_t i) {
    // Unclosed include directives are always reported in file 1, since only main-source lines
    // reach this method.
    if (!Beginnt_mit(zeile, INC)) return;
    if (Nicht_abgeschlossen(zeile, INC)) {
      c_.Fehler().Fehler_eintragen(MODUL_INC_ANWEISUNG, Nicht_abgeschlossen_Text(zeile), 1,
                                   static_cast<int32_t>(i), 1);
      return;
    }
    const std::string nummer = c_.INC_Eintrag_erzeugen(*INC_Name(zeile));
    // Fehler_vorhanden covers every error recorded so far, not just this one. After any earlier
    // error, later include files get entries but are not read. The check also keeps the empty
    // number returned on failure away from stoi.
    if (!c_.Fehler().Fehler_vorhanden) INC_Datei_einlesen(nummer);
  }

  void INC_Datei_einlesen(const std::string& nummer) {
    // The padded number converts back to the slot index, for example "003" to 3.
    const int32_t k = std::stoi(nummer);
    INCLUDE_RECORD& eintrag = c_.INCLUDE_ARR[static_cast<std::size_t>(k)];
    // Quelltext is cleared before reading, so a failed read leaves the entry with no lines for
    // Quellzeile.
    eintrag.Quelltext.clear();
    const fs::path pfad =
        eintrag.Pfad.empty() ? eintrag.Ordner / plattform::Pfad_aus_Text(eintrag.Name) : eintrag.Pfad;
    std::vector<std::string> zeilen;
    const plattform::Leseergebnis gelesen = plattform::Datei_existiert(pfad)
                                                ? plattform::Textdatei_einlesen(pfad, zeilen)
                                                : plattform::Leseergebnis::nicht_lesbar;
    if (gelesen == plattform::Leseergebnis::zu_gross) {
      c_.Fehler().Fehler_eintragen(MODUL_INC_EINLESEN, Zu_grosse_Datei_Text(eintrag.Name), 0, 0, 1);
      return;
    }
    if (gelesen != plattform::Leseergebnis::gelesen) {
      c_.Fehler().Fehler_eintragen(MODUL_INC_EINLESEN, INCLUDE_Lesefehler_Text(eintrag.Name, pfad), 0, 0, 1);
      return;
    }
    if (zeilen.size() > static_cast<std::size_t>(MAX_ZEILEN_JE_DATEI)) {
      c_.Fehler().Fehler_eintragen(MODUL_INC_EINLESEN, Zu_langer_Text(eintrag.Name), 0, 0, 1);
      return;
    }
    for (std::size_t j = 0; j < zeilen.size(); ++j) {
      const std::string zeile = Zeile_trimmen(zeilen[j]);
      // skip_inc_ is shared by all include files. It is reset below when a file ends inside a
      // conditional block, so the next include file starts switched on.
      Compilerschalter_auswerten(zeile, skip_inc_, k, j);
      PRE_Zeile_anhaengen(nummer, j, skip_inc_, zeile);
      // Include files are not nested: the line would otherwise be read as a
      // comment and the file it names would be missing without a word.
      if (!skip_inc_ && Beginnt_mit(zeile, INC)) {
        c_.Fehler().Fehler_eintragen(MODUL_INC_EINLESEN,
                                     "In einer INCLUDE-Datei darf keine weitere INCLUDE-Datei "
                                     "eingebunden werden (" + zeile + ")",
                                     k, static_cast<int32_t>(j), 1);
      }
    }
    // The entry keeps the untrimmed lines; only PRE_Liste gets trimmed copies.
    eintrag.Quelltext = std::move(zeilen);
    if (skip_inc_) {
      c_.Host().Zeile_hinzufuegen(
          "*** Fehler im PreCompiler: alle Compilerschalter in den INCLUDE-Dateien muessen mit "
          "$ENDIF abgeschlossen werden ***");
      skip_inc_ = false;
    }
  }

  Compiler_class& c_;
  const Compiler_Einstellungen& e_;
  // One switch set serves the main source and all include files alike.
  Compilerschalter schalter_;
  bool skip_haupt_ = false;
  bool skip_inc_ = false;
  std::vector<std::size_t> stopps_;  // 0-based lines where dbg was planted
};

}  // namespace

void Compiler_class::Start_PreCompiler() {
  Debugger_Zeilen_abgelehnt = 0;
  PreCompiler_Lauf(*this).Ausfuehren();
}

int32_t Compiler_class::INC_Eintrag_suchen(std::string_view name) const {
  const auto datei = plattform::Datei_finden(host_.Einstellungen().source_path, name);
  int32_t k_gefunden = 0;
  if (datei) {
    // One file under several spellings ("uart.inc", "./uart.inc", "UART.INC")
    // is one entry.
    const fs::path ziel = plattform::Aufgeloester_Pfad(*datei);
    // Slots run from 2 up to INCLUDE_zaehler, capped at the array limit. A later match overwrites
    // an earlier one, and 0 means none. Resolved paths are compared when the file exists;
    // otherwise the names are compared as text.
    for (int32_t k = 2; k <= INCLUDE_zaehler && k <= MAX_INCLUDE_DATEIEN + 1; ++k)
      if (INCLUDE_ARR[static_cast<std::size_t>(k)].Pfad == ziel) k_gefunden = k;
  } else {
    for (int32_t k = 2; k <= INCLUDE_zaehler && k <= MAX_INCLUDE_DATEIEN + 1; ++k)
      if (INCLUDE_ARR[static_cast<std::size_t>(k)].Name == name) k_gefunden = k;
  }
  return k_gefunden;
}

std::string Compiler_class::INC_Eintrag_erzeugen(std::string_view name) {
  int32_t k = INC_Eintrag_suchen(name);
  // For an existing entry, the host loads the file and shows its tab at most once each.
  if (k >= 2) {
    INCLUDE_RECORD& eintrag = INCLUDE_ARR[static_cast<std::size_t>(k)];
    if (!eintrag.Geladen) {
      host_.INC_Datei_laden(k, eintrag);
      eintrag.Geladen = true;
    }
    if (!eintrag.Tab_angezeigt) {
      host_.INC_Tab_anzeigen(k);
      eintrag.Tab_angezeigt = true;
    }
  } else {
    const Compiler_Einstellungen& e = host_.Einstellungen();
    const auto datei = plattform::Datei_finden(e.source_path, name);
    if (!datei) {
      fehler_.Fehler_eintragen(MODUL_INC_ERZEUGEN,
                               INCLUDE_Lesefehler_Text(std::string(name),
                                                       e.source_path / plattform::Pfad_aus_Text(name)),
                               0, 0, 1);
      return {};
    }
    if (INCLUDE_zaehler >= MAX_INCLUDE_DATEIEN + 1) {
      fehler_.Fehler_eintragen(MODUL_INC_ERZEUGEN,
                               "maximale Anzahl der INCLUDE-Dateien (" +
                                   std::to_string(MAX_INCLUDE_DATEIEN) + ") ueberschritten",
                               0, 0, 1);
      return {};
    }
    // The counter starts at 1, so the first include file gets slot 2 and the number "002".
    k = ++INCLUDE_zaehler;
    INCLUDE_RECORD& eintrag = INCLUDE_ARR[static_cast<std::size_t>(k)];
    // The slot is cleared before use so that no field from an earlier entry carries over.
    eintrag = INCLUDE_RECORD{};
    eintrag.Name = std::string(name);
    eintrag.Ordner = e.source_path;
    eintrag.Pfad = plattform::Aufgeloester_Pfad(*datei);
    host_.INC_Datei_laden(k, eintrag);
    eintrag.Geladen = true;
    host_.INC_Tab_anzeigen(k);
    eintrag.Tab_angezeigt = true;
  }
  std::string nummer = std::to_string(k);
  Nullen_voranstellen(nummer, PRE_DATEI_FELD);
  return nummer;
}

void Compiler_class::INCLUDE_Dateien_schliessen() {
  // Every slot is emptied and the counter is set back to 1, so the next include file again gets
  // slot 2.
  for (INCLUDE_RECORD& eintrag : INCLUDE_ARR) eintrag = INCLUDE_RECORD{};
  INCLUDE_zaehler = 1;
}

std::filesystem::path Compiler_class::Datei_Pfad(int32_t datei_index) const {
  // File 1 is the main source, files 2 up to INCLUDE_zaehler are include paths, and any other
  // index gives an empty path.
  if (datei_index == 1) return PAS_Datei_Pfad(host_.Einstellungen());
  if (datei_index >= 2 && datei_index <= INCLUDE_zaehler && datei_index <= MAX_INCLUDE_DATEIEN + 1)
    return INCLUDE_ARR[static_cast<std::size_t>(datei_index)].Pfad;
  return {};
}

std::string Compiler_class::Quellzeile(int32_t datei_index, int32_t zeile) const {
  const std::vector<std::string>* zeilen = nullptr;
  if (datei_index == 1) {
    zeilen = &Quelltext_Liste;
  } else if (datei_index >= 2 && datei_index <= INCLUDE_zaehler && datei_index <= MAX_INCLUDE_DATEIEN + 1) {
    zeilen = &INCLUDE_ARR[static_cast<std::size_t>(datei_index)].Quelltext;
  }
  // An unknown file or a line index outside the file gives an empty string instead of failing.
  if (zeilen == nullptr || zeile < 0 || static_cast<std::size_t>(zeile) >= zeilen->size()) return {};
  return (*zeilen)[static_cast<std::size_t>(zeile)];
}

void Nullen_voranstellen(std::string& text, std::size_t laenge) {
  // Only pads: "7" with length 4 becomes "0007", and a longer text stays as it is.
  if (text.size() < laenge) text.insert(0, laenge - text.size(), '0');
}

std::string Zeile_trimmen(std::string_view zeile) {
  std::size_t anfang = 0;
  std::size_t ende = zeile.size();
  while (anfang < ende && static_cast<unsigned char>(zeile[anfang]) <= 0x20) ++anfang;
  while (ende > anfang && static_cast<unsigned char>(zeile[ende - 1]) <= 0x20) --ende;
  return std::string(zeile.substr(anfang, ende - anfang));
}

}  // namespace tivora
