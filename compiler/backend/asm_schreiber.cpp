#include "compiler/backend/asm_schreiber.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "compiler/backend/statement_ausgabe.h"
#include "compiler/codegen/zwc_tabellen.h"
#include "compiler/frontend/host.h"
#include "platform/ausgabedatei.h"
#include "platform/pfade.h"
#include "platform/programmverzeichnis.h"
#include "platform/textdatei.h"

namespace tivora {

namespace {

constexpr std::string_view kPfad = "ZwischenCode/Start_ZWC";

bool In_Anfuehrungszeichen_erlaubt(unsigned char c) {
  return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

// Bytes of one element of a type in SRAM (arrays); 0 for other types.
int32_t Elementgroesse(int32_t typ) { return Ist_Wert_bis_DWORD(typ) ? Typbreite(typ) : 0; }

std::string Auffuellen(std::string text, std::size_t laenge) {
  if (text.size() < laenge) text.append(laenge - text.size(), ' ');
  return text;
}

// Reach of RJMP: from the word after it, 2048 words back, 2047 forward.
constexpr int64_t kRJMP_zurueck = -2048;
constexpr int64_t kRJMP_vor = 2047;

// The statements of a list are read one after the other, each with its
// name, long after they were written: asks the processor ahead of time for
// the statement some places on and for the name of one nearer, so that
// their memory arrives while the ones before are looked at.
void Vorab_laden(const ZWC_Tabellen& t, const std::vector<int32_t>& stm, std::size_t i) {
  constexpr std::size_t kSatz = 16, kName = 8;
  if (i + kSatz < stm.size()) __builtin_prefetch(&t.STM_TAB[stm[i + kSatz]]);
  if (i + kName < stm.size()) {
    const STM_REC& s = t.STM_TAB[stm[i + kName]];
    __builtin_prefetch(s.S2.data());
    __builtin_prefetch(s.S3.data());
  }
}

// The labels (kind 4) found by their names: an index with open addressing
// over their places in `marken` (statement numbers), which holds no copy of
// a name. Where a name stands twice, the first label is found.
class Markenindex {
 public:
  Markenindex(const ZWC_Tabellen& t, const std::vector<int32_t>& marken) : t_(t), marken_(marken) {
    std::size_t groesse = 16;
    while (groesse < 2 * marken.size()) groesse *= 2;
    platz_.assign(groesse, -1);
    for (std::size_t m = 0; m < marken.size(); ++m) {
      Vorab_laden(t, marken, m);
      const std::string& name = t.STM_TAB[marken[m]].S2;
      std::size_t p = Streuwert(name) & (groesse - 1);
      while (platz_[p] >= 0 && Name(platz_[p]) != name) p = (p + 1) & (groesse - 1);
      if (platz_[p] < 0) platz_[p] = static_cast<int32_t>(m);
    }
  }
  // The place in `marken` of the label `name`; -1 when there is none.
  int32_t finden(std::string_view name) const {
    const std::size_t maske = platz_.size() - 1;
    for (std::size_t p = Streuwert(name) & maske; platz_[p] >= 0; p = (p + 1) & maske)
      if (Name(platz_[p]) == name) return platz_[p];
    return -1;
  }

 private:
  const std::string& Name(int32_t m) const { return t_.STM_TAB[marken_[static_cast<std::size_t>(m)]].S2; }
  static std::size_t Streuwert(std::string_view name) {
    uint64_t h = 14695981039346656037ULL;  // FNV-1a
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }

  const ZWC_Tabellen& t_;
  const std::vector<int32_t>& marken_;
  std::vector<int32_t> platz_;
};

}  // namespace

// One walk over the statements gives the address of each jump and label
// with every jump short; a jump that is made long moves everything after it
// by the words it gains. So the address of a statement is its short address
// plus what the long jumps before it gain, and the repeats look only at the
// jumps and their labels, not at every statement again.
std::vector<uint8_t> Weite_Spruenge(const ZWC_Tabellen& t, const Ausgabe_Kontext& k, const Arten_Worte& worte) {
  const int32_t n = std::max(t.STM_TAB_counter, 1);  // statements 1..n-1
  std::vector<uint8_t> weit(static_cast<std::size_t>(n), 0);
  if (k.JMP_Sprungdistanz != 2) return weit;
  struct Sprung {
    int32_t stm;
    int32_t versatz;     // words from the statement's start to its jump
    int32_t gewinn;      // words the long form takes more
    int64_t adresse;     // of the statement, every jump short
    int32_t marke;       // its label's place in `marken`
    int64_t ziel;        // address of its label, every jump short
    std::size_t davor;   // jumps (of this list) before the label
  };
  // The address of each label and jump with every jump short (a statement
  // that cannot be counted takes at most UMFANG_UNBEGRENZT), and the most the
  // whole list may take with every jump long: where that is within the reach
  // of RJMP, no jump can be out of it.
  std::vector<int32_t> marken;
  std::vector<int64_t> marken_adresse;
  std::vector<Sprung> spruenge;
  int64_t adresse = 0;
  int64_t hoechstens = 0;
  t.STM_TAB.fuer_jeden(1, n - 1, [&](int32_t i, const STM_REC& s) {
    const int32_t art = s.Statement_Art;
    int32_t g = worte.worte(art);
    if (g < 0) g = static_cast<int32_t>(std::min(Statement_Umfang(s, k).worte_max, UMFANG_UNBEGRENZT));
    if (art == STM_Marke) {
      marken.push_back(i);
      marken_adresse.push_back(adresse);
    }
    int32_t g_lang = g;
    if (Hat_weite_Form(art)) {
      g_lang = worte.worte(art, true);
      spruenge.push_back({i, Sprung_Versatz(art), g_lang - g, adresse, -1, 0, 0});
    }
    adresse += g;
    hoechstens += g_lang;
  });
  if (spruenge.empty() || hoechstens <= kRJMP_vor) return weit;

  const Markenindex marke_bei(t, marken);
  std::vector<int32_t> sprung_stm(spruenge.size());
  for (std::size_t j = 0; j < spruenge.size(); ++j) sprung_stm[j] = spruenge[j].stm;
  std::size_t naechster = 0;
  std::erase_if(spruenge, [&](Sprung& sp) {
    Vorab_laden(t, sprung_stm, naechster++);
    const STM_REC& s = t.STM_TAB[sp.stm];
    sp.marke = marke_bei.finden(s.Statement_Art == STM_Bedingung ? s.S3 : s.S2);
    return sp.marke < 0;
  });
  // A jump without its label never grows; the label's place among the
  // jumps that stay says which of them lie before it.
  {
    std::vector<int32_t> stellen(spruenge.size());
    for (std::size_t j = 0; j < spruenge.size(); ++j) stellen[j] = spruenge[j].stm;
    for (Sprung& sp : spruenge) {
      const auto m = static_cast<std::size_t>(sp.marke);
      sp.ziel = marken_adresse[m];
      sp.davor = static_cast<std::size_t>(std::lower_bound(stellen.begin(), stellen.end(), marken[m]) - stellen.begin());
    }
  }

  // What the long jumps among the first j gain, for every j.
  std::vector<uint8_t> lang(spruenge.size(), 0);
  std::vector<int64_t> gewinn_davor(spruenge.size() + 1, 0);
  const auto gewinne = [&] {
    for (std::size_t j = 0; j < spruenge.size(); ++j)
      gewinn_davor[j + 1] = gewinn_davor[j] + (lang[j] != 0 ? spruenge[j].gewinn : 0);
  };
  const auto reicht = [&](std::size_t j) {
    const Sprung& sp = spruenge[j];
    const int64_t von = sp.adresse + gewinn_davor[j] + sp.versatz + 1;
    const int64_t weite = sp.ziel + gewinn_davor[sp.davor] - von;
    return weite >= kRJMP_zurueck && weite <= kRJMP_vor;
  };

  // A jump that reaches its label while every jump is long reaches it in
  // any case; only the others can need the long form.
  std::fill(lang.begin(), lang.end(), 1);
  gewinne();
  std::vector<std::size_t> fraglich;
  for (std::size_t j = 0; j < spruenge.size(); ++j)
    if (!reicht(j)) fraglich.push_back(j);
  std::fill(lang.begin(), lang.end(), 0);

  for (bool geaendert = !fraglich.empty(); geaendert;) {
    geaendert = false;
    gewinne();
    for (const std::size_t j : fraglich) {
      if (lang[j] != 0 || reicht(j)) continue;
      lang[j] = 1;
      weit[static_cast<std::size_t>(spruenge[j].stm)] = 1;
      geaendert = true;
    }
  }
  return weit;
}

std::string DB_Zeichenkette(std::string_view text) {
  std::string inhalt(text);
  if (inhalt.size() % 2 == 0) inhalt += ' ';  // length byte + characters: an even count
  std::string zeile = " .db    " + std::to_string(text.size());
  bool offen = false;
  for (const char zeichen : inhalt) {
    const auto c = static_cast<unsigned char>(zeichen);
    if (In_Anfuehrungszeichen_erlaubt(c)) {
      if (!offen) {
        zeile += ", \"";
        offen = true;
      }
      zeile += zeichen;
    } else {
      if (offen) {
        zeile += '"';
        offen = false;
      }
      char zahl[8];
      std::snprintf(zahl, sizeof zahl, ", 0x%02X", c);
      zeile += zahl;
    }
  }
  if (offen) zeile += '"';
  return zeile;
}

std::string EQU_Zeile(std::string_view name, std::string_view wert, int32_t typ,
                      std::string_view typname) {
  std::string zeile = ".equ        " + std::string(name);
  if (typ == TYP_DWORD) {
    zeile += "  =  0x" + std::string(wert);
  } else if (typ == TYP_CURRENCY) {
    int64_t v = 0;
    std::from_chars(wert.data(), wert.data() + wert.size(), v);
    char hex[24];
    std::snprintf(hex, sizeof hex, "%016llX",
                  static_cast<unsigned long long>(static_cast<uint64_t>(v)));
    zeile += "  =  0x" + std::string(hex);
  } else {
    zeile += "  =  " + std::string(wert);
  }
  zeile += " ; " + std::string(typname);
  // A text constant has no number the assembler could use; loads take the
  // value text itself, so the line stays as a note.
  const bool text_konstante =
      typ == TYP_STRING || (typ == TYP_CHAR && wert.substr(0, 2) != "0x");
  return text_konstante ? "; " + zeile : zeile;
}

std::string Halt_Marke(int32_t marken_zaehler) {
  return "M_ENDE_0" + std::to_string(marken_zaehler + 1);
}

namespace {

// One run of the writer: the lines collected in pieces and handed to the
// file (and kept in ASM_Liste when wanted) whenever a piece is full. Each
// block of the file is one step; a block whose table is empty writes
// nothing, its heading included.
class Schreiblauf {
 public:
  Schreiblauf(const ZWC_Tabellen& t, const std::vector<std::string>& pre_liste, Compiler_Host& host,
              ASM_Schreiber& schreiber, plattform::Ausgabedatei& datei)
      : t_(t), pre_liste_(pre_liste), host_(host), schreiber_(schreiber), datei_(datei),
        namen_(t.NAME_TAB_counter - 1), debug_(host.Einstellungen().DBG_aktiv),
        umfang_(t.Geraetesymbole.get(), t.Im_Assemblertext_definierbar) {
    L.reserve(kStueck + 256);
  }

  void Kopf(std::string_view programmname);
  void Konstantentabelle();
  void Variablentabelle();
  void Variablen_Arrays();
  void Debugger_Liste_laden();
  void Statements();
  void Unterprogramm_Bibliothek();
  void Namen_Liste();
  void Prozedur_Liste();
  void Konstanten_Strings();
  void Konstanten_Arrays();
  void ISR_Liste();
  // Hands the rest to the file; false when the file could not be written.
  bool abgeben();
  // Reports a program whose data, code or EEPROM data does not fit the
  // controller, by the room its lines take at least.
  void Speicher_pruefen();

 private:
  static constexpr std::size_t kStueck = 4096;
  void leer() { L.emplace_back(" "); }
  void trenner() { L.emplace_back(";"); }
  void voll() {
    if (L.size() >= kStueck) abgeben();
  }
  // Counts the lines of L from the first not yet counted up to `bis`.
  void zaehlen(std::size_t bis) {
    for (; gezaehlt_ < bis; ++gezaehlt_) umfang_.zeile(L[gezaehlt_]);
  }
  void Variablentabelle_oeffnen();

  const ZWC_Tabellen& t_;
  const std::vector<std::string>& pre_liste_;
  Compiler_Host& host_;
  ASM_Schreiber& schreiber_;
  plattform::Ausgabedatei& datei_;
  const int32_t namen_;  // NAME_TAB entries 1..namen_
  const bool debug_;
  Umfang_Zaehler umfang_;  // of every line handed to the file
  bool schreibfehler_ = false;
  bool variablentabelle_offen_ = false;
  Bibliotheksliste bibliothek_;  // of every line handed to the file
  Zeilenpuffer L;
  std::size_t gezaehlt_ = 0;  // lines of L already counted
};

bool Schreiblauf::abgeben() {
  zaehlen(L.size());
  if (!datei_.offen()) schreibfehler_ = true;
  for (std::string& z : L) {
    if (!z.empty() && z.front() == ';') Kommentarzeile_sichern(z);
    if (!schreibfehler_) schreibfehler_ = !datei_.zeile_schreiben(z);
    if (schreiber_.ASM_Liste_behalten) schreiber_.ASM_Liste.push_back(std::move(z));
  }
  L.clear();
  gezaehlt_ = 0;
  return !schreibfehler_;
}

void Schreiblauf::Speicher_pruefen() {
  const Umfang u = umfang_.umfang();
  const struct {
    std::string_view speicher;
    int64_t benoetigt, verfuegbar;
  } pruefungen[] = {
      {"SRAM", u.sram, t_.Speicher.SRAM},
      {"Flash", u.worte * 2, t_.Speicher.Flash},
      {"EEPROM", u.eeprom, t_.Speicher.EEPROM},
  };
  for (const auto& p : pruefungen) {
    if (p.verfuegbar <= 0 || p.benoetigt <= p.verfuegbar) continue;
    t_.Fehler_an_Position_melden(kPfad, "Zu wenig Speicher im " + std::string(p.speicher) + ": benoetigt werden " +
                                            std::to_string(p.benoetigt) + " Bytes, verfuegbar sind " +
                                            std::to_string(p.verfuegbar) + " Bytes");
  }
}

void Schreiblauf::Kopf(std::string_view programmname) {
  L.emplace_back(
      "; Assemblerquelltext des TIVORA-Compilers - erzeugt mit TIVORA, der Entwicklungsumgebung "
      "fuer AVR-Mikrocontroller");
  L.push_back("; PROGRAM-NAME: " + std::string(programmname) + ".PAS");
  leer();
  L.emplace_back(".nolist");
  L.push_back(t_.INCLUDE_Zeile);
  L.emplace_back(".list");
  leer();
}

void Schreiblauf::Konstantentabelle() {
  bool offen = false;
  for (int32_t i = 1; i <= namen_; ++i) {
    const NT_REC& r = t_.NAME_TAB[i];
    if (r.ANW_Type != ANW_Konstante) continue;
    if (!offen) {
      L.emplace_back("; *** Konstantentabelle ***");
      leer();
      offen = true;
    }
    L.push_back(EQU_Zeile(r.Name, r.Wert, r.ASM_type, t_.TYPE_IN_TYPENAME(r.ASM_type)));
  }
  if (offen) leer();
}

// Plain variables in SRAM; the I/O register types occupy no memory. In
// debugger mode each one is entered in the host's variable list with its
// offset from the start of the table.
void Schreiblauf::Variablentabelle() {
  if (debug_) host_.ASM_VAR_Liste_loeschen();
  uint16_t offset = 0;
  for (int32_t i = 1; i <= namen_; ++i) {
    const NT_REC& r = t_.NAME_TAB[i];
    if (r.ANW_Type != ANW_Variable || Ist_Registertyp(r.ASM_type)) continue;
    if (!variablentabelle_offen_) {
      Variablentabelle_oeffnen();
      L.emplace_back("DBG_ANFANG_VAR_TABELLE:");
      leer();
    }
    const int32_t groesse = r.ASM_type == TYP_STRING ? r.String_Laenge + 1 : Typbreite(r.ASM_type);
    switch (r.ASM_type) {
      case TYP_BOOLEAN: L.push_back(r.Name + ":   ; Boolean"); break;
      case TYP_BYTE: L.push_back(r.Name + ":   ; Byte"); break;
      case TYP_WORD: L.push_back(r.Name + ":   ; Word"); break;
      case TYP_DWORD: L.push_back(r.Name + ":   ; DWord"); break;
      case TYP_CURRENCY: L.push_back(r.Name + ":   ; Currency"); break;
      case TYP_CHAR: L.push_back(r.Name + ":   ; Char"); break;
      case TYP_STRING: L.push_back(r.Name + ":   ; String(" + std::to_string(r.String_Laenge) + ")"); break;
      default:
        L.push_back(r.Name + ":");
        t_.Fehler_an_Position_melden(kPfad, "kein Typ zur Variable <" + r.Name + ">");
        break;
    }
    if (r.ASM_type == TYP_STRING) {
      L.emplace_back(".byte     1     ; STRING-Laenge");
      L.push_back(".byte     " + std::to_string(r.String_Laenge));
    } else if (groesse > 0) {
      L.push_back(".byte     " + std::to_string(groesse));
    }
    if (debug_) {
      host_.ASM_VAR_eintragen(r.Name, r.ASM_type, r.String_Laenge, offset);
      offset = static_cast<uint16_t>(offset + groesse);
    }
  }
  if (variablentabelle_offen_) leer();
}

void Schreiblauf::Variablentabelle_oeffnen() {
  L.emplace_back("; *** Variablentabelle ***");
  leer();
  L.emplace_back(".dseg");
  leer();
  variablentabelle_offen_ = true;
}

// Variable arrays, in the variable table (opened here when no plain
// variable opened it); they are not in the debugger's list.
void Schreiblauf::Variablen_Arrays() {
  if (t_.VAR_ARRAY_counter <= 0) return;
  if (!variablentabelle_offen_) Variablentabelle_oeffnen();
  for (int32_t i = 1; i <= t_.VAR_ARRAY_counter; ++i) {
    const VAR_ARRAY_REC& a = t_.VAR_ARRAY_LIS[i];
    int64_t bytes = int64_t{a.Elementanzahl_1} * Elementgroesse(a.Element_ASM_type);
    if (!a.eindimensional) bytes *= a.Elementanzahl_2;
    L.push_back(a.Name + ":");
    L.push_back(".byte     " + std::to_string(bytes));
  }
  leer();
}

void Schreiblauf::Debugger_Liste_laden() {
  if (debug_) host_.Checked_Liste_laden();
  if (variablentabelle_offen_) leer();
}

// Every statement with its comment, then the halt loop that ends the main
// program. Runtime routines the statements call are noted for later.
void Schreiblauf::Statements() {
  if (t_.STM_TAB_counter <= 1) return;
  std::vector<ISR_ZEILE_REC> isr(static_cast<std::size_t>(std::max(t_.ISR_LISTE.max_anzahl, 1)) + 1);
  for (int32_t i = 1; i < static_cast<int32_t>(isr.size()); ++i) isr[static_cast<std::size_t>(i)] = t_.ISR_LISTE.Eintrag[i];
  Ausgabe_Kontext k;
  k.hat_SPH = t_.hat_SPH;
  k.hat_ELPM = t_.hat_ELPM;
  k.JMP_Sprungdistanz = t_.JMP_Sprungdistanz;
  k.ISR_LISTE = &isr;
  k.ISR_max_anzahl = t_.ISR_LISTE.max_anzahl;
  k.ISR_Tabelle_benutzt = t_.ISR_LISTE.Tabelle_benutzt;
  k.PRE_Liste = &pre_liste_;
  const PRE_Stellen stellen(pre_liste_);
  k.PRE_Index = &stellen;
  const Arten_Worte worte(k);
  const std::vector<uint8_t> weit = Weite_Spruenge(t_, k, worte);
  zaehlen(L.size());
  for (int32_t i = 1; i < t_.STM_TAB_counter; ++i) {
    const STM_REC& s = t_.STM_TAB[i];
    if (!s.S1.empty()) {
      leer();
      L.push_back(s.S1);
      // A comment places nothing.
      if (s.S1.front() == ';') {
        gezaehlt_ = L.size();
      } else {
        zaehlen(L.size());
      }
    }
    const bool w = weit[static_cast<std::size_t>(i)] != 0;
    Statement_ausgeben(s, k, L, bibliothek_, w);
    // Instructions count from the kind's table, other kinds by their lines.
    if (const int32_t n = worte.worte(s.Statement_Art, w); n >= 0) {
      umfang_.anrechnen(n);
      gezaehlt_ = L.size();
    }
    zaehlen(L.size());
    voll();
  }
  const std::string halt = Halt_Marke(t_.Marken_zaehler);
  leer();
  L.emplace_back("; Ende des Hauptprogramms: der Controller bleibt in dieser Schleife stehen");
  L.push_back(halt + ":");
  L.push_back(Befehlszeile("RJMP", halt));
  leer();
}

// The runtime routine files the statements called, each once, copied from
// tv_asm_up in sorted order.
void Schreiblauf::Unterprogramm_Bibliothek() {
  if (bibliothek_.empty()) return;
  L.emplace_back("; *** Unterprogramm Bibliothek ***");
  const std::filesystem::path ordner = plattform::Programmverzeichnis() / "tv_asm_up";
  for (const std::string& name : bibliothek_) {
    const std::filesystem::path datei = ordner / name;
    std::vector<std::string> zeilen;
    if (!plattform::Datei_existiert(datei) || !plattform::Textdatei_lesen(datei, zeilen)) {
      t_.Fehler_an_Position_melden(kPfad, "Die Datei: <" + datei.string() +
                                              "> aus der Unterprogramm Bibliothek konnte nicht "
                                              "gefunden werden");
      continue;
    }
    for (std::string& z : zeilen) L.push_back(std::move(z));
    voll();
  }
  leer();
}

void Schreiblauf::Namen_Liste() {
  if (namen_ <= 0) return;
  L.emplace_back("; *** Namen-Liste ***");
  trenner();
  for (int32_t i = 1; i <= namen_; ++i) {
    const NT_REC& r = t_.NAME_TAB[i];
    std::string zeile = "; " + r.Name + " (" + Buchstabe(r.ANW_Type) + ") ";
    if (r.ANW_Type != ANW_Konstanten_Array && !Ist_Routine(r.ANW_Type)) zeile += t_.TYPE_IN_TYPENAME(r.ASM_type);
    if (r.ANW_Type == ANW_Konstante) zeile += " Wert=" + r.Wert;
    if (r.ANW_Type == ANW_Parameter || r.ANW_Type == ANW_Array_2D) zeile += " Procedure=" + r.Wert;
    L.push_back(std::move(zeile));
  }
  leer();
}

void Schreiblauf::Prozedur_Liste() {
  if (t_.PROC_LISTE_counter <= 1) return;
  L.emplace_back("; *** Prozedur/Function-Liste ***");
  trenner();
  for (int32_t i = 1; i < t_.PROC_LISTE_counter; ++i) {
    const PROC_REC& p = t_.PROC_LISTE[i];
    std::string zeile = (p.Art == ANW_Funktion ? "; FUNCTION " : "; PROCEDURE ") + p.Name;
    for (int32_t j = 1; j <= LEN_PARAMETER; ++j) {
      const PROC_PAR_REC& par = p.Parameter[j];
      if (par.Name.empty()) continue;
      zeile += " (" + par.Name + " : " + t_.TYPE_IN_TYPENAME(par.ASM_type) + ")";
    }
    if (p.Art == ANW_Funktion) zeile += " : " + t_.TYPE_IN_TYPENAME(p.Ergebnis.ASM_type);
    zeile += ";";
    L.push_back(std::move(zeile));
  }
  leer();
}

void Schreiblauf::Konstanten_Strings() {
  if (t_.CONST_STRING_Liste.empty()) return;
  L.emplace_back("; *** Konstanten-STRING-Liste ***");
  trenner();
  for (std::size_t i = 0; i < t_.CONST_STRING_Liste.size(); ++i) {
    const std::string& item = t_.CONST_STRING_Liste[i];
    const std::string_view text =
        item.size() >= 2 ? std::string_view(item).substr(1, item.size() - 2) : std::string_view();
    leer();
    L.push_back("M_CONST_STRING_" + std::to_string(i) + ":");
    if (text.size() > MAX_STRING_LITERAL) {
      t_.Fehler_an_Position_melden(kPfad, "Die Zeichenkette ist zu lang (" + std::to_string(text.size()) +
                                              " Zeichen; erlaubt sind hoechstens 255 Zeichen)");
      continue;
    }
    L.push_back(DB_Zeichenkette(text));
  }
  leer();
}

void Schreiblauf::Konstanten_Arrays() {
  if (t_.CONST_ARRAY_counter <= 0) return;
  L.emplace_back("; *** Konstanten-ARRAYs ***");
  trenner();
  for (int32_t i = 1; i <= t_.CONST_ARRAY_counter; ++i) {
    const CONST_ARRAY_REC& a = t_.CONST_ARRAY_LIS[i];
    leer();
    L.push_back(a.Name + ":");
    const auto& el = a.Element_Liste;
    switch (a.Element_ASM_type) {
      case TYP_BOOLEAN:
      case TYP_BYTE:
      case TYP_CHAR:
        for (std::size_t j = 0; j < el.size(); j += 2) {
          L.push_back(".db    " + el[j] + "," + (j + 1 < el.size() ? el[j + 1] : std::string("0x00")));
        }
        break;
      case TYP_WORD:
        for (const std::string& w : el) L.push_back(".dw    " + w);
        break;
      case TYP_DWORD:
        for (const std::string& d : el) {
          const std::string acht = d.size() >= 8 ? d.substr(d.size() - 8) : std::string(8 - d.size(), '0') + d;
          L.push_back(".dw    0x" + acht.substr(4, 4));
          L.push_back(".dw    0x" + acht.substr(0, 4));
        }
        break;
      default:
        t_.Fehler_an_Position_melden(kPfad, "Der Typ " + t_.TYPE_IN_TYPENAME(a.Element_ASM_type) +
                                                " ist fuer Konstanten-ARRAYs nicht erlaubt <" + a.Name + ">");
        break;
    }
  }
  leer();
}

void Schreiblauf::ISR_Liste() {
  if (!t_.ISR_LISTE.Tabelle_benutzt) return;
  L.emplace_back("; *** ISR-Liste ***");
  trenner();
  for (int32_t i = 2; i <= t_.ISR_LISTE.max_anzahl; ++i) {
    const ISR_ZEILE_REC& z = t_.ISR_LISTE.Eintrag[i];
    if (z.ORG.empty()) continue;
    std::string zeile = Auffuellen("; Nummer=" + std::to_string(i), 13);
    zeile = Auffuellen(zeile + " ORG=" + z.ORG, 30);
    zeile = Auffuellen(zeile + " ISR=" + z.ISR_Name, 48);
    L.push_back(zeile + " Bemerkung=" + z.Bemerkung);
  }
  leer();
}

}  // namespace

void ASM_Schreiber::Start_ZWC(const ZWC_Tabellen& tabellen, std::string_view programmname,
                              const std::vector<std::string>& pre_liste, Compiler_Host& host) {
  const std::filesystem::path asm_datei = Begleitdatei(host.Einstellungen(), ".asm");
  plattform::Ausgabedatei datei(asm_datei);
  ASM_Liste.clear();
  if (ASM_Liste_behalten) ASM_Liste.reserve(static_cast<std::size_t>(tabellen.STM_TAB_counter) * 3 + 64);

  Schreiblauf lauf(tabellen, pre_liste, host, *this, datei);
  lauf.Kopf(programmname);
  lauf.Konstantentabelle();
  lauf.Variablentabelle();
  lauf.Variablen_Arrays();
  lauf.Debugger_Liste_laden();
  lauf.Statements();
  lauf.Unterprogramm_Bibliothek();
  lauf.Namen_Liste();
  lauf.Prozedur_Liste();
  lauf.Konstanten_Strings();
  lauf.Konstanten_Arrays();
  lauf.ISR_Liste();
  if (!lauf.abgeben() || !datei.abschliessen()) {
    tabellen.Fehler_an_Position_melden(kPfad, plattform::Nicht_geschrieben_Text(asm_datei, datei.fehlernummer()));
  }
  lauf.Speicher_pruefen();
}

}  // namespace tivora
