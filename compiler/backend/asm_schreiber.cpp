// The assembly writer: turns the code generator's tables and statements into
// the ".asm" file beside the main source.

#include "compiler/backend/asm_schreiber.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "compiler/frontend/compiler.h"
#include "compiler/frontend/fehler.h"
#include "compiler/frontend/host.h"
#include "platform/ausgabedatei.h"
#include "platform/pfade.h"
#include "platform/programmverzeichnis.h"
#include "platform/textdatei.h"
#include "compiler/backend/statement_ausgabe.h"
#include "compiler/codegen/zwc.h"

namespace tivora {

namespace {

constexpr std::string_view kPfad = "ZwischenCode/Start_ZWC";

bool In_Anfuehrungszeichen_erlaubt(unsigned char c) {
  return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

// Bytes of one element of a type in SRAM (arrays); 0 for other types.
int32_t Elementgroesse(int32_t typ) {
  switch (typ) {
    case TYP_BOOLEAN:
    case TYP_BYTE:
    case TYP_CHAR:
      return 1;
    case TYP_WORD:
      return 2;
    case TYP_DWORD:
      return 4;
    default:
      return 0;
  }
}

std::string Auffuellen(std::string text, std::size_t laenge) {
  if (text.size() < laenge) text.append(laenge - text.size(), ' ');
  return text;
}

}  // namespace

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

void ZWC_class::Start_ZWC() {
  const Compiler_Einstellungen& e = host_.Einstellungen();
  const std::filesystem::path asm_datei = Begleitdatei(e, ".asm");
  plattform::Ausgabedatei datei(asm_datei);
  bool schreibfehler = !datei.offen();
  ASM_Liste.clear();
  if (ASM_Liste_behalten) ASM_Liste.reserve(static_cast<std::size_t>(STM_TAB_counter) * 3 + 64);

  // The lines are collected in pieces and handed to the file (and kept in
  // ASM_Liste when wanted) whenever a piece is full.
  constexpr std::size_t kStueck = 4096;
  std::vector<std::string> L;
  L.reserve(kStueck + 256);
  const auto abgeben = [&] {
    for (std::string& z : L) {
      if (!schreibfehler) schreibfehler = !datei.schreiben(z) || !datei.schreiben("\n");
      if (ASM_Liste_behalten) ASM_Liste.push_back(std::move(z));
    }
    L.clear();
  };
  const auto voll = [&] {
    if (L.size() >= kStueck) abgeben();
  };
  Bibliotheksliste bibliothek;
  auto leer = [&L] { L.emplace_back(" "); };
  auto trenner = [&L] { L.emplace_back(";"); };

  // Header.
  L.emplace_back(
      "; Assemblerquelltext des TIVORA-Compilers - erzeugt mit TIVORA, der Entwicklungsumgebung "
      "fuer AVR-Mikrocontroller");
  L.push_back("; PROGRAM-NAME: " + Programmname + ".PAS");
  leer();
  L.emplace_back(".nolist");
  L.push_back(INCLUDE_Zeile);
  L.emplace_back(".list");
  leer();

  const int32_t namen = NAME_TAB_counter - 1;

  // Constant table.
  bool offen = false;
  for (int32_t i = 1; i <= namen; ++i) {
    const NT_REC& r = NAME_TAB[i];
    if (r.ANW_Type != 'C') continue;
    if (!offen) {
      L.emplace_back("; *** Konstantentabelle ***");
      leer();
      offen = true;
    }
    L.push_back(EQU_Zeile(r.Name, r.Wert, r.ASM_type, TYPE_IN_TYPENAME(r.ASM_type)));
  }
  if (offen) leer();

  // Variable table.
  const bool debug = e.DBG_aktiv;
  if (debug) host_.ASM_VAR_Liste_loeschen();
  bool tabelle_offen = false;
  uint16_t offset = 0;
  for (int32_t i = 1; i <= namen; ++i) {
    const NT_REC& r = NAME_TAB[i];
    if (r.ANW_Type != 'V' || (r.ASM_type >= TYP_BYTECONREG && r.ASM_type <= TYP_WORDCONVAR)) continue;
    if (!tabelle_offen) {
      L.emplace_back("; *** Variablentabelle ***");
      leer();
      L.emplace_back(".dseg");
      leer();
      L.emplace_back("DBG_ANFANG_VAR_TABELLE:");
      leer();
      tabelle_offen = true;
    }
    int32_t groesse = 0;
    switch (r.ASM_type) {
      case TYP_BOOLEAN: L.push_back(r.Name + ":   ; Boolean"); groesse = 1; break;
      case TYP_BYTE: L.push_back(r.Name + ":   ; Byte"); groesse = 1; break;
      case TYP_WORD: L.push_back(r.Name + ":   ; Word"); groesse = 2; break;
      case TYP_DWORD: L.push_back(r.Name + ":   ; DWord"); groesse = 4; break;
      case TYP_CURRENCY: L.push_back(r.Name + ":   ; Currency"); groesse = 8; break;
      case TYP_CHAR: L.push_back(r.Name + ":   ; Char"); groesse = 1; break;
      case TYP_STRING:
        L.push_back(r.Name + ":   ; String(" + std::to_string(r.String_Laenge) + ")");
        groesse = r.String_Laenge + 1;
        break;
      default:
        L.push_back(r.Name + ":");
        Fehler_an_Position_melden(kPfad, "kein Typ zur Variable <" + r.Name + ">");
        break;
    }
    if (r.ASM_type == TYP_STRING) {
      L.emplace_back(".byte     1     ; STRING-Laenge");
      L.push_back(".byte     " + std::to_string(r.String_Laenge));
    } else if (groesse > 0) {
      L.push_back(".byte     " + std::to_string(groesse));
    }
    if (debug) {
      host_.ASM_VAR_eintragen(r.Name, r.ASM_type, r.String_Laenge, offset);
      offset = static_cast<uint16_t>(offset + groesse);
    }
  }
  if (tabelle_offen) leer();

  // Variable arrays.
  if (VAR_ARRAY_counter > 0) {
    if (!tabelle_offen) {
      L.emplace_back("; *** Variablentabelle ***");
      leer();
      L.emplace_back(".dseg");
      leer();
      tabelle_offen = true;
    }
    for (int32_t i = 1; i <= VAR_ARRAY_counter; ++i) {
      const VAR_ARRAY_REC& a = VAR_ARRAY_LIS[i];
      int64_t bytes = int64_t{a.Elementanzahl_1} * Elementgroesse(a.Element_ASM_type);
      if (!a.eindimensional) bytes *= a.Elementanzahl_2;
      L.push_back(a.Name + ":");
      L.push_back(".byte     " + std::to_string(bytes));
    }
    leer();
  }

  if (debug) host_.Checked_Liste_laden();
  if (tabelle_offen) leer();

  // Statements, then the halt loop that ends the main program.
  if (STM_TAB_counter > 1) {
    std::vector<ISR_ZEILE_REC> isr(static_cast<std::size_t>(std::max(ISR_LISTE.max_anzahl, 1)) + 1);
    for (int32_t i = 1; i < static_cast<int32_t>(isr.size()); ++i) isr[static_cast<std::size_t>(i)] = ISR_LISTE.Eintrag[i];
    Ausgabe_Kontext k;
    k.hat_SPH = hat_SPH;
    k.hat_ELPM = hat_ELPM;
    k.JMP_Sprungdistanz = JMP_Sprungdistanz;
    k.ISR_LISTE = &isr;
    k.ISR_max_anzahl = ISR_LISTE.max_anzahl;
    k.ISR_Tabelle_benutzt = ISR_LISTE.Tabelle_benutzt;
    k.PRE_Liste = &compiler_.PRE_Liste;
    for (int32_t i = 1; i < STM_TAB_counter; ++i) {
      const STM_REC& s = STM_TAB[i];
      if (!s.S1.empty()) {
        leer();
        L.push_back(s.S1);
      }
      Statement_ausgeben(s, k, L, bibliothek);
      voll();
    }
    const std::string halt = Halt_Marke(Marken_zaehler);
    leer();
    L.emplace_back("; Ende des Hauptprogramms: der Controller bleibt in dieser Schleife stehen");
    L.push_back(halt + ":");
    L.push_back(Befehlszeile("RJMP", halt));
    leer();
  }

  // Runtime routines.
  if (!bibliothek.empty()) {
    L.emplace_back("; *** Unterprogramm Bibliothek ***");
    const std::filesystem::path ordner = plattform::Programmverzeichnis() / "tv_asm_up";
    for (const std::string& name : bibliothek) {
      const std::filesystem::path datei = ordner / name;
      std::vector<std::string> zeilen;
      if (!plattform::Datei_existiert(datei) || !plattform::Textdatei_lesen(datei, zeilen)) {
        Fehler_an_Position_melden(kPfad, "Die Datei: <" + datei.string() +
                                             "> aus der Unterprogramm Bibliothek konnte nicht "
                                             "gefunden werden");
        continue;
      }
      L.insert(L.end(), std::make_move_iterator(zeilen.begin()), std::make_move_iterator(zeilen.end()));
      voll();
    }
    leer();
  }

  // Name listing.
  if (namen > 0) {
    L.emplace_back("; *** Namen-Liste ***");
    trenner();
    for (int32_t i = 1; i <= namen; ++i) {
      const NT_REC& r = NAME_TAB[i];
      std::string zeile = "; " + r.Name + " (" + r.ANW_Type + ") ";
      if (r.ANW_Type != 'A' && r.ANW_Type != 'F' && r.ANW_Type != 'P') zeile += TYPE_IN_TYPENAME(r.ASM_type);
      if (r.ANW_Type == 'C') zeile += " Wert=" + r.Wert;
      if (r.ANW_Type == 'L' || r.ANW_Type == 'Z') zeile += " Procedure=" + r.Wert;
      L.push_back(std::move(zeile));
    }
    leer();
  }

  // Procedure listing.
  if (PROC_LISTE_counter > 1) {
    L.emplace_back("; *** Prozedur/Function-Liste ***");
    trenner();
    for (int32_t i = 1; i < PROC_LISTE_counter; ++i) {
      const PROC_REC& p = PROC_LISTE[i];
      std::string zeile = (p.Art == 'F' ? "; FUNCTION " : "; PROCEDURE ") + p.Name;
      for (int32_t j = 1; j <= LEN_PARAMETER; ++j) {
        const PROC_PAR_REC& par = p.Parameter[j];
        if (par.Name.empty()) continue;
        zeile += " (" + par.Name + " : " + TYPE_IN_TYPENAME(par.ASM_type) + ")";
      }
      if (p.Art == 'F') zeile += " : " + TYPE_IN_TYPENAME(p.Ergebnis.ASM_type);
      zeile += ";";
      L.push_back(std::move(zeile));
    }
    leer();
  }

  // Constant strings in flash.
  if (!CONST_STRING_Liste.empty()) {
    L.emplace_back("; *** Konstanten-STRING-Liste ***");
    trenner();
    for (std::size_t i = 0; i < CONST_STRING_Liste.size(); ++i) {
      const std::string& item = CONST_STRING_Liste[i];
      const std::string_view text =
          item.size() >= 2 ? std::string_view(item).substr(1, item.size() - 2) : std::string_view();
      leer();
      L.push_back("M_CONST_STRING_" + std::to_string(i) + ":");
      if (text.size() > MAX_STRING_LITERAL) {
        Fehler_an_Position_melden(kPfad, "Die Zeichenkette ist zu lang (" + std::to_string(text.size()) +
                                             " Zeichen; erlaubt sind hoechstens 255 Zeichen)");
        continue;
      }
      L.push_back(DB_Zeichenkette(text));
    }
    leer();
  }

  // Constant arrays in flash.
  if (CONST_ARRAY_counter > 0) {
    L.emplace_back("; *** Konstanten-ARRAYs ***");
    trenner();
    for (int32_t i = 1; i <= CONST_ARRAY_counter; ++i) {
      const CONST_ARRAY_REC& a = CONST_ARRAY_LIS[i];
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
          Fehler_an_Position_melden(kPfad, "Der Typ " + TYPE_IN_TYPENAME(a.Element_ASM_type) +
                                               " ist fuer Konstanten-ARRAYs nicht erlaubt <" + a.Name + ">");
          break;
      }
    }
    leer();
  }

  // Interrupt listing.
  if (ISR_LISTE.Tabelle_benutzt) {
    L.emplace_back("; *** ISR-Liste ***");
    trenner();
    for (int32_t i = 2; i <= ISR_LISTE.max_anzahl; ++i) {
      const ISR_ZEILE_REC& z = ISR_LISTE.Eintrag[i];
      if (z.ORG.empty()) continue;
      std::string zeile = Auffuellen("; Nummer=" + std::to_string(i), 13);
      zeile = Auffuellen(zeile + " ORG=" + z.ORG, 30);
      zeile = Auffuellen(zeile + " ISR=" + z.ISR_Name, 48);
      L.push_back(zeile + " Bemerkung=" + z.Bemerkung);
    }
    leer();
  }

  abgeben();
  if (schreibfehler || !datei.abschliessen()) {
    Fehler_an_Position_melden(kPfad, "Die Datei <" + asm_datei.string() + "> konnte nicht geschrieben werden");
  }
}

}  // namespace tivora
