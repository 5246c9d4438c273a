// Generator of large valid programs for the compile benchmark and for the
// test that such a program compiles.
//
// A generated program is a main file with the global variables, constants,
// constant tables, a small function library, an interrupt routine and the
// main program, and include files with module variables, module constants
// and procedures of a few hundred statements each. The statements mix every
// form of the language in proportions of real programs: assignments with
// one or two factors (inline operators and the run-time routines of WORD
// and DWORD multiplication and division, CURRENCY arithmetic), function
// calls as factors, conversion functions, array and table elements, IF,
// WHILE, FOR, CASE, INC, DEC, SHL, SHR, SETBIT, CLEARBIT, NOP, procedure
// calls and inline assembler.
//
// The output depends only on the options: the same options give the same
// files byte for byte.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tivora::bench {

// erzeugen clamps zeilen and raises zeilen_je_datei to at least 200 before using them.
struct Generator_Optionen {
  int32_t zeilen = 1000;            // source lines of all files together (200 to 247,500)
  uint32_t saat = 1;                // seed of the statement choice
  int32_t zeilen_je_datei = 2500;   // size of one include file (raised when 25 would not do)
  std::string programm = "GROSS";   // program name; the include files are named after it
  std::string controller = "ATMEGA2560";
};

struct Quelldatei {
  std::string name;  // file name; the first file is the main file (".pas")
  std::string text;
  // Newline-terminated lines in text, counted by zeile as each line is appended.
  int32_t zeilen = 0;
};

namespace generator_intern {

// From these two limits erzeugen takes its size cap: 25 * (10,000 - 100) = 247,500 lines.
inline constexpr int32_t MAX_INCLUDE = 25;
inline constexpr int32_t MAX_ZEILEN_DATEI = 10000;

// A small deterministic generator (xorshift), the same on every platform.
class Zufall {
 public:
  // Mixes the seed into a 64-bit state and turns a zero state into one, because a xorshift state
  // of zero would stay zero forever.
  explicit Zufall(uint32_t saat) : z_(0x9E3779B97F4A7C15ULL ^ (uint64_t{saat} * 0xBF58476D1CE4E5B9ULL)) {
    if (z_ == 0) z_ = 1;
  }
  // One xorshift step on the state; the result is bits 16 to 47 of the new state. Any change in
  // the number or order of draws anywhere changes every later draw, and so all later output for
  // the same seed.
  uint32_t naechste() {
    z_ ^= z_ << 13;
    z_ ^= z_ >> 7;
    z_ ^= z_ << 17;
    return static_cast<uint32_t>(z_ >> 16);
  }
  // A number in [0, n).
  int32_t bis(int32_t n) { return n <= 1 ? 0 : static_cast<int32_t>(naechste() % static_cast<uint32_t>(n)); }
  // A number in [a, b].
  int32_t zwischen(int32_t a, int32_t b) { return a + bis(b - a + 1); }
  // True with a chance of p percent: prozent(30) holds when bis(100) yields 0 to 29.
  bool prozent(int32_t p) { return bis(100) < p; }
  // Picks uniformly; v must not be empty. bis draws nothing for n of 0 or 1, so picking from a
  // one-element list leaves the sequence unchanged.
  template <typename T>
  const T& wahl(const std::vector<T>& v) { return v[static_cast<std::size_t>(bis(static_cast<int32_t>(v.size())))]; }

 private:
  uint64_t z_;
};

// The enumerator order is the index into every per-type array, such as the Sicht lists and the
// name stems and factors in Variablen_deklarieren; TYP_ANZAHL must equal the count.
enum class Typ { Byte, Word, Dword, Currency, Boolean, Char };
inline constexpr int32_t TYP_ANZAHL = 6;

inline constexpr std::string_view Typname(Typ t) {
  switch (t) {
    case Typ::Byte: return "BYTE";
    case Typ::Word: return "WORD";
    case Typ::Dword: return "DWORD";
    case Typ::Currency: return "CURRENCY";
    case Typ::Boolean: return "BOOLEAN";
    case Typ::Char: return "CHAR";
  }
  return "BYTE";
}

// Register bytes one value takes. Prozedur_schreiben charges parameters and locals against 16 such
// bytes; BOOLEAN and CHAR count as one.
inline constexpr int32_t Registerbytes(Typ t) {
  switch (t) {
    case Typ::Word: return 2;
    case Typ::Dword: return 4;
    case Typ::Currency: return 8;
    default: return 1;
  }
}

inline constexpr std::size_t Index(Typ t) { return static_cast<std::size_t>(t); }

// The function library has only these four types, so Faktor tries function calls for them alone.
inline bool Ist_Zahl(Typ t) { return t == Typ::Byte || t == Typ::Word || t == Typ::Dword || t == Typ::Currency; }

// An array variable: n1 and n2 are element counts with indices from 0, and n2 counts only when
// zweidimensional is set.
struct Feld {
  std::string name;
  Typ element;
  bool zweidimensional;
  int32_t n1, n2;
};

// A constant array of n elements, indexed 0 to n - 1 and only ever read.
struct Tabelle {
  std::string name;
  Typ element;
  int32_t n;
};

// A function or procedure as its callers see it. All parameters share parameter_typ, and parameter
// is 0 to 2.
struct Routine {
  std::string name;
  Typ parameter_typ;
  int32_t parameter;  // number of parameters
  Typ ergebnis;       // functions only
};

// The names visible at one place: one list per type.
struct Sicht {
  std::array<std::vector<std::string>, TYP_ANZAHL> variablen;  // global variables
  std::array<std::vector<std::string>, TYP_ANZAHL> lokale;     // parameters and locals
  std::array<std::vector<std::string>, TYP_ANZAHL> konstanten;
  std::vector<Feld> felder;
  std::vector<Tabelle> tabellen;
  std::vector<std::string> bits;
  std::vector<std::string> wort_indizes;  // WORD variables used as array index
  std::vector<std::string> texte;         // STRING variables
};

// erzeugen fills the routine lists and scopes as it writes, so a second call on the same object
// would start from lists that are already filled.
class Erzeuger {
 public:
  // Keeps a reference to the options, so they must outlive the object.
  explicit Erzeuger(const Generator_Optionen& o) : o_(o), z_(o.saat) {}

  std::vector<Quelldatei> erzeugen() {
    // 25 include files of at most 10,000 lines bound the size.
    const int32_t ziel = std::clamp(o_.zeilen, 200, MAX_INCLUDE * (MAX_ZEILEN_DATEI - 100));
    int32_t je_datei = std::max(o_.zeilen_je_datei, 200);
    // Raises the file size when 25 files would not hold the target. Example: ziel 100,000 with
    // 2500 per file needs 41 files, so je_datei becomes min(9900, 100000 / 24 + 1) = 4167.
    if (ziel / je_datei + 1 > MAX_INCLUDE) je_datei = std::min(MAX_ZEILEN_DATEI - 100, ziel / (MAX_INCLUDE - 1) + 1);

    // The main file's head: globals, constants, tables, functions, ISR.
    Quelldatei haupt;
    haupt.name = o_.programm + ".pas";
    aus_ = &haupt;
    // Writes the globals first, and after it the twelve library functions, so every later factor
    // can call them.
    Kopf_schreiben();
    // A blank line, BEGIN, the two assignments, ENABLEINTS, LOOP, ENDLOOP and END.
    const int32_t schluss_zeilen = 8;  // BEGIN, initial statements, LOOP frame, END

    std::vector<Quelldatei> module;
    int32_t modul_nr = 0;
    // Lines written so far in the main file and in the finished include files.
    auto summe = [&] {
      int32_t s = haupt.zeilen;
      for (const auto& m : module) s += m.zeilen;
      return s;
    };
    // Adds the closing lines and one future call line for each procedure already written.
    auto gesamt = [&] {
      return summe() + schluss_zeilen + static_cast<int32_t>(prozeduren_.size());
    };
    // Adds include files while more than 40 lines of the target remain and fewer than 25 files
    // exist.
    while (ziel - gesamt() > 40 && modul_nr < MAX_INCLUDE) {
      ++modul_nr;
      Quelldatei m;
      m.name = Kleinschreibung(o_.programm) + "_teil" + Zweistellig(modul_nr) + ".inc";
      // Each include costs one line in the main file, counted at once so that gesamt sees it.
      haupt.text += "{$I " + m.name + "}\n";
      ++haupt.zeilen;
      aus_ = &m;
      // The file being written is not yet in module, so its own lines are passed to the lambda and
      // subtracted.
      Modul_schreiben(m, modul_nr, [&](int32_t modulzeilen) { return ziel - gesamt() - modulzeilen; }, je_datei);
      module.push_back(std::move(m));
      // m has been moved into the list, so output must point back at the main file.
      aus_ = &haupt;
    }

    // The main program: calls every procedure, filled up to the wanted size.
    aus_ = &haupt;
    tiefe_ = 0;
    // The main program sees only the globals, with two global FOR counters.
    Sicht_fuer_Hauptprogramm();
    zeile("");
    zeile("BEGIN");
    tiefe_ = 1;
    zeile("Zustand := 0;");
    zeile("Zeit := 0;");
    zeile("ENABLEINTS;");
    zeile("LOOP");
    tiefe_ = 2;
    // Calls every procedure once, in declaration order.
    for (const Routine& p : prozeduren_) zeile(Aufruf(p) + ";");
    // Leaves two lines for ENDLOOP and END.
    int32_t rest = ziel - summe() - 2;
    while (rest > 0) {
      const int32_t vorher = haupt.zeilen;
      // The loop measures the lines actually written, because a statement can turn out longer or
      // shorter than its budget.
      Anweisung(std::min(rest, 6), 1);
      rest -= haupt.zeilen - vorher;
    }
    tiefe_ = 1;
    zeile("ENDLOOP;");
    tiefe_ = 0;
    zeile("END " + o_.programm + ".");

    std::vector<Quelldatei> dateien;
    dateien.push_back(std::move(haupt));
    for (auto& m : module) dateien.push_back(std::move(m));
    return dateien;
  }

 private:
  // Reference to the options given to the constructor.
  const Generator_Optionen& o_;
  Zufall z_;
  // The file that zeile appends to; it must be set before any output.
  Quelldatei* aus_ = nullptr;
  // Indent level: two spaces per step.
  int32_t tiefe_ = 0;
  // Names declared in the main file; each procedure's scope starts as a copy of it.
  Sicht global_;
  // The scope that expressions and statements draw their names from.
  Sicht sicht_;
  std::vector<Routine> funktionen_;
  // Grows as procedures are written, so calls can reach only procedures already declared.
  std::vector<Routine> prozeduren_;
  std::vector<std::string> for_zaehler_frei_;  // counters not used by an open FOR

  // ---------------------------------------------------------------- output

  void zeile(std::string_view text) {
    // Blank lines carry no indentation.
    if (!text.empty()) aus_->text.append(static_cast<std::size_t>(2 * tiefe_), ' ');
    aus_->text += text;
    aus_->text += '\n';
    ++aus_->zeilen;
  }

  // Pads single digits: 7 gives "07", and 12 stays "12".
  static std::string Zweistellig(int32_t n) {
    std::string s(n < 10 ? 1 : 0, '0');
    s += std::to_string(n);
    return s;
  }

  static std::string Kleinschreibung(std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  }

  // Keeps the low `stellen` hex digits: Hex(255, 2) gives "$FF", and Hex(5, 4) gives "$0005".
  static std::string Hex(uint32_t wert, int stellen) {
    static constexpr char ziffern[] = "0123456789ABCDEF";
    std::string s(static_cast<std::size_t>(stellen), '0');
    for (int i = stellen - 1; i >= 0; --i, wert >>= 4) s[static_cast<std::size_t>(i)] = ziffern[wert & 0xF];
    return "$" + s;
  }

  // ------------------------------------------------------------ literals

  std::string Literal(Typ t) {
    // Integers are sometimes written in hex. CURRENCY is whole half of the time, else it has one
    // to four decimal digits. CHAR is an uppercase letter A to Z.
    switch (t) {
      case Typ::Byte:
        return z_.prozent(30) ? Hex(static_cast<uint32_t>(z_.bis(256)), 2) : std::to_string(z_.zwischen(1, 250));
      case Typ::Word:
        return z_.prozent(30) ? Hex(z_.naechste() & 0xFFFF, 4) : std::to_string(z_.zwischen(1, 60000));
      case Typ::Dword:
        return z_.prozent(40) ? Hex(z_.naechste(), 8) : std::to_string(z_.zwischen(1, 2000000000));
      case Typ::Currency: {
        const int32_t ganz = z_.zwischen(0, 99999);
        if (z_.prozent(50)) return std::to_string(ganz);
        // The decimal part has no leading zeros: 5 gives ".5".
        return std::to_string(ganz) + "." + std::to_string(z_.zwischen(1, 9999));
      }
      case Typ::Boolean:
        return z_.prozent(50) ? "TRUE" : "FALSE";
      case Typ::Char: {
        const char c = static_cast<char>('A' + z_.bis(26));
        return std::string("'") + c + "'";
      }
    }
    return "0";
  }

  // A literal that is not zero (divisor).
  std::string Teiler_Literal(Typ t) {
    // Every value is 2 or more, or at least 2.1, so DIV, MOD and / by it never divide by zero.
    // BOOLEAN and CHAR never reach here as divisors.
    switch (t) {
      case Typ::Byte: return std::to_string(z_.zwischen(2, 19));
      case Typ::Word: return std::to_string(z_.zwischen(3, 999));
      case Typ::Dword: return std::to_string(z_.zwischen(7, 99999));
      case Typ::Currency: return std::to_string(z_.zwischen(2, 99)) + "." + std::to_string(z_.zwischen(1, 9));
      default: return "1";
    }
  }

  // ------------------------------------------------------------ declarations

  void Variablen_deklarieren(Sicht& s, std::string_view praefix, int32_t je_typ) {
    static constexpr std::array<std::string_view, TYP_ANZAHL> stamm = {"Zahl", "Wert", "Summe", "Preis", "Merker", "Zeichen"};
    static constexpr std::array<int32_t, TYP_ANZAHL> faktor = {4, 4, 3, 2, 2, 1};
    zeile("VAR");
    ++tiefe_;
    for (std::size_t t = 0; t < TYP_ANZAHL; ++t) {
      // Example: with je_typ 3 the main file gets 12 BYTE, 12 WORD, 9 DWORD, 6 CURRENCY, 6 BOOLEAN
      // and 3 CHAR variables.
      const int32_t n = je_typ * faktor[t];
      for (int32_t i = 0; i < n;) {
        std::string liste;
        // Up to four names per declaration line: 9 names give lines of 4, 4 and 1.
        const int32_t gruppe = std::min(n - i, 4);
        for (int32_t k = 0; k < gruppe; ++k, ++i) {
          const std::string name = std::string(praefix) + std::string(stamm[t]) + std::to_string(i + 1);
          s.variablen[t].push_back(name);
          liste += (k == 0 ? "" : ", ") + name;
        }
        zeile(liste + " : " + std::string(Typname(static_cast<Typ>(t))) + ";");
      }
    }
    // The two WORD index variables also count as ordinary WORD variables.
    for (int32_t i = 1; i <= 2; ++i) {
      const std::string name = std::string(praefix) + "Index" + std::to_string(i);
      s.wort_indizes.push_back(name);
      s.variablen[Index(Typ::Word)].push_back(name);
      zeile(name + " : WORD;");
    }
    const std::string puffer = std::string(praefix) + "Puffer";
    zeile(puffer + " : ARRAY[0..31] OF BYTE;");
    // These element counts must match the declared ranges, because literal indices are drawn below
    // them.
    s.felder.push_back({puffer, Typ::Byte, false, 32, 0});
    const std::string messwerte = std::string(praefix) + "Messwerte";
    zeile(messwerte + " : ARRAY[0..15] OF WORD;");
    s.felder.push_back({messwerte, Typ::Word, false, 16, 0});
    const std::string zaehler = std::string(praefix) + "Zaehlerstand";
    zeile(zaehler + " : ARRAY[0..7] OF DWORD;");
    s.felder.push_back({zaehler, Typ::Dword, false, 8, 0});
    const std::string matrix = std::string(praefix) + "Matrix";
    zeile(matrix + " : ARRAY[0..7, 0..7] OF BYTE;");
    s.felder.push_back({matrix, Typ::Byte, true, 8, 8});
    const std::string text = std::string(praefix) + "Text";
    zeile(text + " : STRING[24];");
    s.texte.push_back(text);
    // Restores the indent. Kopf_schreiben then adds more globals to the same VAR section.
    --tiefe_;
  }

  void Konstanten_deklarieren(Sicht& s, std::string_view praefix) {
    zeile("CONST");
    ++tiefe_;
    const std::string p(praefix);
    // Writes a typed constant and makes it visible for its type.
    auto konst = [&](Typ t, const std::string& name, const std::string& wert) {
      zeile(name + " : " + std::string(Typname(t)) + " = " + wert + ";");
      s.konstanten[Index(t)].push_back(name);
    };
    // The order matters: DOPPELT, BEREICH and RABATT refer to constants declared before them.
    konst(Typ::Byte, p + "ANZAHL", std::to_string(z_.zwischen(5, 60)));
    konst(Typ::Byte, p + "MASKE", Hex(static_cast<uint32_t>(z_.bis(256)), 2));
    konst(Typ::Byte, p + "DOPPELT", p + "ANZAHL * 2");
    konst(Typ::Word, p + "GRENZE", std::to_string(z_.zwischen(100, 50000)));
    // Masked to 0 to 63, while GRENZE is at least 100, so BEREICH = GRENZE - SCHRITT stays
    // positive.
    konst(Typ::Word, p + "SCHRITT", Hex(z_.naechste() & 0x003F, 4));
    konst(Typ::Word, p + "BEREICH", p + "GRENZE - " + p + "SCHRITT");
    konst(Typ::Dword, p + "TAKT", std::to_string(z_.zwischen(1000000, 20000000)));
    konst(Typ::Dword, p + "MUSTER", Hex(z_.naechste(), 8));
    konst(Typ::Currency, p + "PREIS", std::to_string(z_.zwischen(1, 999)) + "." + std::to_string(z_.zwischen(10, 99)));
    konst(Typ::Currency, p + "RABATT", p + "PREIS / 4");
    konst(Typ::Boolean, p + "AKTIV", z_.prozent(50) ? "TRUE" : "FALSE");
    konst(Typ::Char, p + "TRENNER", "'" + std::string(1, static_cast<char>('a' + z_.bis(26))) + "'");
    // A text constant is declared only: the code generator takes no STRING
    // constant as a factor.
    zeile(p + "GRUSS : STRING = '" + (p.empty() ? std::string("Hauptprogramm") : "Modul " + p) + "';");

    // Writes a constant array of n literals and registers it for table reads.
    auto tabelle = [&](Typ t, const std::string& name, int32_t n) {
      std::string werte;
      for (int32_t i = 0; i < n; ++i) werte += (i == 0 ? "" : ", ") + Literal(t);
      zeile(name + " : ARRAY[0.." + std::to_string(n - 1) + "] OF " + std::string(Typname(t)) + " = (" + werte + ");");
      s.tabellen.push_back({name, t, n});
    };
    tabelle(Typ::Byte, p + "MUSTER_TAB", 8);
    tabelle(Typ::Word, p + "KENNLINIE", 16);
    tabelle(Typ::Dword, p + "FAKTOREN", 4);
    --tiefe_;
  }

  void Kopf_schreiben() {
    zeile("{ " + o_.programm + ": erzeugtes Programm fuer den Uebersetzungs-Benchmark.");
    zeile("  Globale Variablen und Konstanten, eine Funktionsbibliothek, eine");
    zeile("  Interrupt-Routine und Module mit Prozeduren in Include-Dateien. }");
    zeile("PROGRAM " + o_.programm + ";");
    zeile("DEVICE = " + o_.controller + ";");
    zeile("");
    // Global variables are three times the module's base count.
    Variablen_deklarieren(global_, "", 3);
    // Indents again to continue the VAR section that Variablen_deklarieren closed.
    ++tiefe_;
    zeile("Zustand : BYTE;");
    zeile("Zeit : WORD;");
    zeile("PORTB, DDRB : BYTECONREG;");
    // Registers Zustand and Zeit only after they are declared, so statements can use them.
    global_.variablen[Index(Typ::Byte)].push_back("Zustand");
    global_.variablen[Index(Typ::Word)].push_back("Zeit");
    // Led0 to Led7 are bits 0 to 7 of PORTB, and only the globals hold bits; procedures see them
    // through global_.
    for (int32_t i = 0; i < 8; ++i) {
      const std::string bit = "Led" + std::to_string(i);
      zeile(bit + " [PORTB, " + std::to_string(i) + "] : BIT;");
      global_.bits.push_back(bit);
    }
    --tiefe_;
    zeile("");
    Konstanten_deklarieren(global_, "");
    zeile("");

    // The interrupt routine counts the timer overflows.
    int32_t vektor = 0;
    // The vector number is chosen by controller name; any other name gets no interrupt routine.
    if (o_.controller == "ATMEGA2560") vektor = 24;
    if (o_.controller == "ATMEGA328P") vektor = 17;
    if (o_.controller == "ATMEGA8") vektor = 10;
    if (vektor != 0) {
      zeile("ISR_LISTE(" + std::to_string(vektor) + ", 'OVF0addr', 'TAKTGEBER', 'Timer 0 Ueberlauf');");
      zeile("");
      zeile("ISR Taktgeber;");
      zeile("BEGIN");
      zeile("  INC(Zeit);");
      zeile("END Taktgeber;");
      zeile("");
    }

    // The function library: small functions of every numeric type.
    sicht_ = global_;
    static constexpr std::array<Typ, 4> typen = {Typ::Byte, Typ::Word, Typ::Dword, Typ::Currency};
    // Three rounds over four types give twelve functions named stem_TYPE, such as Skaliert_WORD.
    for (int32_t runde = 0; runde < 3; ++runde) {
      for (Typ t : typen) Funktion_schreiben(t, runde);
    }
  }

  void Funktion_schreiben(Typ t, int32_t runde) {
    static constexpr std::array<std::string_view, 3> stamm = {"Begrenzt", "Skaliert", "Gemischt"};
    Routine f;
    f.name = std::string(stamm[static_cast<std::size_t>(runde)]) + "_" + std::string(Typname(t));
    f.parameter_typ = t;
    // CURRENCY functions and the first round take one parameter, X; the others also take Y.
    f.parameter = t == Typ::Currency ? 1 : (runde == 0 ? 1 : 2);
    f.ergebnis = t;
    std::string kopf = "FUNCTION " + f.name;
    kopf += "(X";
    if (f.parameter == 2) kopf += ", Y";
    kopf += " : " + std::string(Typname(t)) + ") : " + std::string(Typname(t)) + ";";
    zeile(kopf);
    // A CURRENCY parameter and result fill the 16 registers: such a function
    // works in a global variable instead of a local one.
    std::string l = "L";
    if (t == Typ::Currency) {
      // The first global CURRENCY variable, Preis1, serves as the working variable.
      l = global_.variablen[Index(t)].front();
    } else {
      zeile("VAR");
      zeile("  L : " + std::string(Typname(t)) + ";");
    }
    zeile("BEGIN");
    tiefe_ = 1;
    const std::string op2 = f.parameter == 2 ? "Y" : Literal(t);
    switch (runde) {
      // Limits X to a literal bound.
      case 0:
        zeile(l + " := X;");
        zeile("IF " + l + " > " + Literal(t) + " THEN");
        zeile("  " + l + " := " + Literal(t) + ";");
        zeile("ENDIF;");
        break;
      case 1:
        // CURRENCY multiplies and then halves, while the integer types add and then subtract one.
        zeile(l + " := X " + (t == Typ::Currency ? "* " : "+ ") + op2 + ";");
        zeile(l + (t == Typ::Currency ? " := " + l + " / 2;" : " := " + l + " - 1;"));
        break;
      default:
        zeile(l + " := X - " + op2 + ";");
        zeile("IF " + l + " < X THEN");
        zeile("  " + l + " := " + l + " + " + Literal(t) + ";");
        zeile("ELSE");
        zeile("  RESULT := X;");
        zeile("ENDIF;");
        break;
    }
    zeile("RESULT := " + l + ";");
    tiefe_ = 0;
    zeile("END " + f.name + ";");
    zeile("");
    // Registered after writing, so the function bodies contain no calls to the library.
    funktionen_.push_back(f);
  }

  // ------------------------------------------------------------ modules

  template <typename Rest>
  void Modul_schreiben(Quelldatei& m, int32_t nr, Rest rest, int32_t je_datei) {
    // Module names carry a prefix such as M03_.
    const std::string praefix = "M" + Zweistellig(nr) + "_";
    tiefe_ = 0;
    zeile("{ Modul " + std::to_string(nr) + " des Programms " + o_.programm + " }");
    Sicht modul;
    // Module variables use the base count and go into the module's own scope, not into global_.
    Variablen_deklarieren(modul, praefix, 1);
    zeile("");
    Konstanten_deklarieren(modul, praefix);
    zeile("");
    int32_t p_nr = 0;
    while (true) {
      // The lesser of the program's remaining lines and the file's free room. The -1 reserves the
      // call line of the procedure about to be written, because it is not yet in prozeduren_.
      const int32_t noch = std::min(rest(m.zeilen) - 1, je_datei - m.zeilen);
      if (noch < 40) break;
      // 150 to 330 lines, but never more than what remains.
      const int32_t laenge = std::min(noch, z_.zwischen(150, 330));
      Prozedur_schreiben(modul, praefix + "Schritt" + std::to_string(++p_nr), laenge);
    }
  }

  void Sicht_fuer_Hauptprogramm() {
    sicht_ = global_;
    // In the main program the FOR counters are the first global index, a WORD, and Zustand, a
    // BYTE.
    for_zaehler_frei_ = {global_.wort_indizes[0], "Zustand"};
  }

  // A procedure of about `laenge` lines.
  void Prozedur_schreiben(const Sicht& modul, const std::string& name, int32_t laenge) {
    static const std::vector<std::string> zwecke = {
        "liest die Messwerte und bildet die Summen", "prueft die Grenzwerte und schaltet die Ausgaenge",
        "berechnet die Preise der Tabelle", "fuehrt die Zustandsmaschine einen Schritt weiter",
        "wertet die Kennlinie aus"};
    // Line count at the start, so the body can be sized from the leading comment onward.
    const int32_t anfang = aus_->zeilen;
    zeile("{ " + name + " " + z_.wahl(zwecke) + ".");
    zeile("  Aufgerufen aus dem Hauptprogramm und aus spaeteren Schritten. }");
    Routine p;
    p.name = name;
    // BYTE appears twice, so half of the procedures take BYTE parameters.
    static constexpr std::array<Typ, 4> par_typen = {Typ::Byte, Typ::Word, Typ::Dword, Typ::Byte};
    p.parameter_typ = par_typen[static_cast<std::size_t>(z_.bis(4))];
    p.parameter = z_.bis(3);
    // A DWORD parameter takes four register bytes, so at most one is given.
    if (p.parameter_typ == Typ::Dword) p.parameter = std::min(p.parameter, 1);

    // Visible names: globals, the module's names, parameters and locals.
    sicht_ = global_;
    auto dazu = [](auto& ziel, const auto& quelle) { ziel.insert(ziel.end(), quelle.begin(), quelle.end()); };
    for (std::size_t t = 0; t < TYP_ANZAHL; ++t) {
      dazu(sicht_.variablen[t], modul.variablen[t]);
      dazu(sicht_.konstanten[t], modul.konstanten[t]);
    }
    dazu(sicht_.felder, modul.felder);
    dazu(sicht_.tabellen, modul.tabellen);
    dazu(sicht_.wort_indizes, modul.wort_indizes);
    dazu(sicht_.texte, modul.texte);

    std::string kopf = "PROCEDURE " + name;
    int32_t register_frei = 16 - p.parameter * Registerbytes(p.parameter_typ);
    if (p.parameter > 0) {
      kopf += "(";
      for (int32_t i = 0; i < p.parameter; ++i) {
        const std::string par = "Par" + std::to_string(i + 1);
        kopf += (i == 0 ? "" : ", ") + par;
        sicht_.lokale[Index(p.parameter_typ)].push_back(par);
      }
      kopf += " : " + std::string(Typname(p.parameter_typ)) + ")";
    }
    zeile(kopf + ";");
    zeile("VAR");
    // Locals: a BYTE and a WORD counter, then what the registers allow.
    std::vector<std::pair<std::string, Typ>> lokale = {{"I", Typ::Byte}, {"K", Typ::Word}};
    register_frei -= 3;
    static constexpr std::array<Typ, 4> lokal_typen = {Typ::Word, Typ::Dword, Typ::Byte, Typ::Currency};
    // Up to three extra locals, each taken only if its bytes still fit. Example: with 9 free, WORD
    // leaves 7, CURRENCY at 8 is skipped and DWORD leaves 3. Names follow the loop index, so gaps
    // such as Lokal1 and Lokal3 occur.
    for (int32_t i = 0; i < 3; ++i) {
      const Typ t = lokal_typen[static_cast<std::size_t>(z_.bis(4))];
      if (Registerbytes(t) > register_frei) continue;
      register_frei -= Registerbytes(t);
      lokale.push_back({"Lokal" + std::to_string(i + 1), t});
    }
    for (const auto& [n, t] : lokale) {
      zeile("  " + n + " : " + std::string(Typname(t)) + ";");
      sicht_.lokale[Index(t)].push_back(n);
    }
    zeile("BEGIN");
    tiefe_ = 1;
    for_zaehler_frei_ = {"I", "K", sicht_.wort_indizes[0]};
    // Statements are written until this line is reached; END and a blank line follow.
    const int32_t ende = anfang + laenge - 1;
    while (aus_->zeilen < ende) {
      // A comment group is added only when more than six lines remain.
      if (ende - aus_->zeilen > 6 && z_.prozent(15)) Kommentar();
      Anweisung(ende - aus_->zeilen, 1);
    }
    tiefe_ = 0;
    zeile("END " + name + ";");
    zeile("");
    // Registered after the body, so a procedure never calls itself.
    prozeduren_.push_back(p);
  }

  // ------------------------------------------------------------ expressions

  // A variable, constant, literal or function call of type t.
  std::string Faktor(Typ t, bool mit_funktion = true) {
    const auto& konst = sicht_.konstanten[Index(t)];
    const int32_t w = z_.bis(100);
    // Draws 0 to 99: below 6 a call for numeric types, below 25 a constant, below 42 a literal,
    // otherwise a variable. Example: 30 gives a literal.
    if (mit_funktion && w < 6 && Ist_Zahl(t)) {
      // Four tries for a function of the right result type; if none matches, the constant branch
      // follows, since w is below 25.
      for (int32_t versuch = 0; versuch < 4; ++versuch) {
        const Routine& f = z_.wahl(funktionen_);
        if (f.ergebnis == t) return Aufruf(f);
      }
    }
    if (w < 25 && !konst.empty()) return z_.wahl(konst);
    if (w < 42) return Literal(t);
    return Var(t);
  }

  // A variable of type t: in a procedure half of the time a parameter or a
  // local, as procedures mostly work on their own registers.
  std::string Var(Typ t) {
    const auto& lokal = sicht_.lokale[Index(t)];
    // Half of the time a local, when the type has any.
    if (!lokal.empty() && z_.prozent(50)) return z_.wahl(lokal);
    return z_.wahl(sicht_.variablen[Index(t)]);
  }

  std::string Aufruf(const Routine& r) {
    // A procedure without parameters is called by its bare name.
    if (r.parameter == 0) return r.name;
    std::string s = r.name + "(";
    for (int32_t i = 0; i < r.parameter; ++i) {
      // Arguments never contain calls, so calls do not nest.
      std::string a = Faktor(r.parameter_typ, false);
      // An argument is a name or a whole number: no decimal point.
      if (a.find('.') != std::string::npos) a = a.substr(0, a.find('.'));
      s += (i == 0 ? "" : ", ") + a;
    }
    return s + ")";
  }

  // An expression of type t: one factor, or two joined by an operator.
  std::string Ausdruck(Typ t) {
    if (t == Typ::Boolean) {
      // A quarter of BOOLEAN expressions are a single factor; the rest are comparisons.
      if (z_.prozent(25)) return Faktor(t);
      return Vergleich();
    }
    if (t == Typ::Char) return z_.prozent(70) ? Faktor(t) : "BYTETOCHAR(" + Var(Typ::Byte) + ")";
    // Four in ten numeric expressions are a single factor.
    if (z_.prozent(40)) return Faktor(t);
    std::string op;
    // Drawn for every numeric type, even CURRENCY, where it goes unused. The shares are + 30, -
    // 22, AND 12, OR 10, * 14, DIV 7 and MOD 5 percent.
    const int32_t w = z_.bis(100);
    bool teilen = false;
    if (t == Typ::Currency) {
      static const std::vector<std::string> ops = {"+", "-", "*", "/"};
      op = z_.wahl(ops);
      teilen = op == "/";
    } else if (w < 30) {
      op = "+";
    } else if (w < 52) {
      op = "-";
    } else if (w < 64) {
      op = "AND";
    } else if (w < 74) {
      op = "OR";
    } else if (w < 88) {
      op = "*";
    } else if (w < 95) {
      op = "DIV";
      teilen = true;
    } else {
      op = "MOD";
      teilen = true;
    }
    const std::string links = Faktor(t);
    // Division and MOD take a literal divisor, never zero.
    const std::string rechts = teilen ? Teiler_Literal(t) : Faktor(t);
    return links + " " + op + " " + rechts;
  }

  std::string Vergleich() {
    static const std::vector<std::string> ops = {"=", "<>", "<", "<=", ">", ">="};
    // Weights of the compared type: BYTE 4, WORD 4, DWORD 1 and CURRENCY 1 out of 10.
    static constexpr std::array<Typ, 10> typen = {Typ::Byte, Typ::Byte, Typ::Byte, Typ::Byte, Typ::Word,
                                                  Typ::Word, Typ::Word, Typ::Dword, Typ::Currency, Typ::Word};
    const Typ t = typen[static_cast<std::size_t>(z_.bis(static_cast<int32_t>(typen.size())))];
    const std::string links = Var(t);
    const std::string op = z_.wahl(ops);
    // The right side never holds a call.
    return links + " " + op + " " + Faktor(t, false);
  }

  std::string Index_Ausdruck(int32_t n) {
    // An index variable 55% of the time, else a literal below n: for n 16 it is 0 to 15.
    if (z_.prozent(55)) return z_.wahl(sicht_.wort_indizes);
    return std::to_string(z_.bis(n));
  }

  std::string Element(const Feld& f) {
    if (!f.zweidimensional) return f.name + "[" + Index_Ausdruck(f.n1) + "]";
    return f.name + "[" + Index_Ausdruck(f.n1) + ", " + Index_Ausdruck(f.n2) + "]";
  }

  // ------------------------------------------------------------ statements

  Typ Zuweisungstyp() {
    // Shares: BYTE 40, WORD 28, DWORD 8, CURRENCY 4, BOOLEAN 14 and CHAR 6 percent.
    const int32_t w = z_.bis(100);
    if (w < 40) return Typ::Byte;
    if (w < 68) return Typ::Word;
    if (w < 76) return Typ::Dword;
    if (w < 80) return Typ::Currency;
    if (w < 94) return Typ::Boolean;
    return Typ::Char;
  }

  void Zuweisung() {
    const Typ t = Zuweisungstyp();
    zeile(Var(t) + " := " + Ausdruck(t) + ";");
  }

  void Feld_Zuweisung() {
    const Feld& f = z_.wahl(sicht_.felder);
    // DWORD elements are stored, not loaded: the element load knows one- and
    // two-byte elements only.
    if (f.element == Typ::Dword || z_.prozent(50)) {
      zeile(Element(f) + " := " + Ausdruck(f.element) + ";");
    } else {
      zeile(Var(f.element) + " := " + Element(f) + ";");
    }
  }

  void Tabellen_Zugriff() {
    const Tabelle& t = z_.wahl(sicht_.tabellen);
    // Tables are constant and only read into a variable of their element type.
    zeile(Var(t.element) + " := " + t.name + "[" + Index_Ausdruck(t.n) + "];");
  }

  void Umwandlung() {
    const Typ b = Typ::Byte, w = Typ::Word, d = Typ::Dword;
    switch (z_.bis(8)) {
      case 0: zeile(Var(w) + " := BYTETOWORD(" + Var(b) + ");"); break;
      case 1: zeile(Var(b) + " := LOW(" + Var(w) + ");"); break;
      case 2: zeile(Var(b) + " := HIGH(" + Var(w) + ");"); break;
      case 3: zeile(Var(w) + " := DWLOW(" + Var(d) + ");"); break;
      case 4: zeile(Var(w) + " := DWHIGH(" + Var(d) + ");"); break;
      case 5: zeile(Var(d) + " := WORDTODWORD(" + Var(w) + ");"); break;
      case 6: zeile(Var(d) + " := BYTETODWORD(" + Var(b) + ");"); break;
      default:
        // The first argument selects byte 0 to 3 of the DWORD.
        zeile(Var(b) + " := DWORDTOBYTE(" + std::to_string(z_.bis(4)) + ", " + Var(d) + ");");
        break;
    }
  }

  void Text_Anweisung() {
    static const std::vector<std::string> woerter = {"'Start'", "'Bereit'", "'Messung laeuft'", "'Fehler'", "'Ende'"};
    // Assigns a word 40% of the time, reads LENGTH 30% and reads one character 30%.
    const int32_t w = z_.bis(10);
    if (w < 4) {
      zeile(z_.wahl(sicht_.texte) + " := " + z_.wahl(woerter) + ";");
    } else if (w < 7) {
      zeile(Var(Typ::Byte) + " := LENGTH(" + z_.wahl(sicht_.texte) + ");");
    } else {
      zeile(Var(Typ::Char) + " := " + z_.wahl(sicht_.texte) + "[" +
            Var(Typ::Byte) + "];");
    }
  }

  void Block(int32_t budget, int32_t tiefe) {
    ++tiefe_;
    // One to five statements, capped by the budget, and at least one. Each gets budget / n lines,
    // at least one. Example: budget 10 with n 3 gives 3 each.
    const int32_t n = z_.zwischen(1, std::max(1, std::min(budget, 5)));
    // tiefe counts nesting for the depth limit in Anweisung, while tiefe_ is only the indent.
    for (int32_t i = 0; i < n; ++i) Anweisung(std::max(1, budget / n), tiefe + 1);
    --tiefe_;
  }

  void If_Anweisung(int32_t budget, int32_t tiefe) {
    zeile("IF " + Ausdruck(Typ::Boolean) + " THEN");
    // IF and ENDIF take two of the budget's lines.
    Block(budget - 2, tiefe);
    // An ELSE only with more than six lines, and then with half of what remains after the three
    // frame lines.
    if (budget > 6 && z_.prozent(40)) {
      zeile("ELSE");
      Block((budget - 3) / 2, tiefe);
    }
    zeile("ENDIF;");
  }

  void While_Anweisung(int32_t budget, int32_t tiefe) {
    zeile("WHILE " + Vergleich() + " DO");
    Block(budget - 2, tiefe);
    zeile("ENDWHILE;");
  }

  void For_Anweisung(int32_t budget, int32_t tiefe) {
    // Takes the counter out of the free list during the body, so a nested FOR uses another one.
    const std::size_t i = static_cast<std::size_t>(z_.bis(static_cast<int32_t>(for_zaehler_frei_.size())));
    const std::string zaehler = for_zaehler_frei_[i];
    for_zaehler_frei_.erase(for_zaehler_frei_.begin() + static_cast<std::ptrdiff_t>(i));
    const bool abwaerts = z_.prozent(25);
    const bool word = zaehler != "I" && zaehler != "Zustand";
    const std::string g = z_.prozent(70) ? std::to_string(z_.zwischen(2, 20))
                                         : z_.wahl(sicht_.konstanten[Index(word ? Typ::Word : Typ::Byte)]);
    if (abwaerts) {
      zeile("FOR " + zaehler + " := " + g + " DOWNTO 0 DO");
    } else {
      zeile("FOR " + zaehler + " := 0 TO " + g + " DO");
    }
    Block(budget - 2, tiefe);
    zeile("ENDFOR;");
    // Puts the counter back at its old position, so the list order and later draws stay as they
    // were.
    for_zaehler_frei_.insert(for_zaehler_frei_.begin() + static_cast<std::ptrdiff_t>(i), zaehler);
  }

  void Case_Anweisung(int32_t budget, int32_t tiefe) {
    const bool byte = z_.prozent(80);
    const Typ t = byte ? Typ::Byte : Typ::Word;
    zeile("CASE " + Var(t) + " OF");
    const int32_t arme = z_.zwischen(2, 5);
    // Labels rise and never overlap. A single label moves on by 1, a range by 4 and a list by 6.
    // Example: a range at 3 writes 3..6, and the next arm starts at 7. The highest label is at
    // most 38.
    int32_t wert = z_.bis(10);
    // Shares the budget, less the three frame lines, among the arms and a possible ELSE.
    const int32_t je_arm = std::max(1, (budget - 3) / (arme + 1));
    ++tiefe_;
    for (int32_t a = 0; a < arme; ++a) {
      switch (z_.bis(3)) {
        case 0:
          zeile(std::to_string(wert) + ":");
          wert += 1;
          break;
        case 1:
          zeile(std::to_string(wert) + ".." + std::to_string(wert + 3) + ":");
          wert += 4;
          break;
        default:
          zeile(std::to_string(wert) + ", " + std::to_string(wert + 2) + ", " + std::to_string(wert + 5) + ":");
          wert += 6;
          break;
      }
      Block(je_arm, tiefe);
      zeile("|");
    }
    --tiefe_;
    if (z_.prozent(60)) {
      zeile("ELSE");
      Block(je_arm, tiefe);
    }
    zeile("ENDCASE;");
  }

  void Prozeduraufruf() {
    // Only procedures declared before this one; the latest ones most often.
    const int32_t n = static_cast<int32_t>(prozeduren_.size());
    if (n == 0) {
      Zuweisung();
      return;
    }
    // Seven in ten calls go to one of the six latest procedures, the rest to any of them; without
    // any procedure an assignment is written.
    const int32_t i = z_.prozent(70) ? std::max(0, n - 1 - z_.bis(6)) : z_.bis(n);
    zeile(Aufruf(prozeduren_[static_cast<std::size_t>(i)]) + ";");
  }

  void Einzelanweisung() {
    // Per-mille shares: assignment 460, array 100, table 50, conversion 60, INC to SHR 110, SETBIT
    // or CLEARBIT 40, bit read 15, call 55, text 20, NOP 10 and assembler 4.
    const int32_t w = z_.bis(1000);
    if (w < 460) return Zuweisung();
    if (w < 560) return Feld_Zuweisung();
    if (w < 610) return Tabellen_Zugriff();
    if (w < 670) return Umwandlung();
    if (w < 780) {
      static const std::vector<std::string> befehle = {"INC", "INC", "DEC", "SHL", "SHR"};
      static constexpr std::array<Typ, 3> typen = {Typ::Byte, Typ::Word, Typ::Byte};
      // BYTE targets appear twice as often as WORD, and INC twice as often as the other
      // operations.
      const Typ t = typen[static_cast<std::size_t>(z_.bis(3))];
      return zeile(z_.wahl(befehle) + "(" + Var(t) + ");");
    }
    if (w < 820) return zeile((z_.prozent(50) ? "SETBIT(" : "CLEARBIT(") + z_.wahl(sicht_.bits) + ");");
    if (w < 835) {
      return zeile(Var(Typ::Boolean) + " := " + (z_.prozent(50) ? "BITHIGH(" : "BITLOW(") + z_.wahl(sicht_.bits) + ");");
    }
    if (w < 890) return Prozeduraufruf();
    if (w < 910) return Text_Anweisung();
    if (w < 920) return zeile("NOP;");
    if (w < 924) {
      zeile("ASM;");
      zeile("  nop");
      zeile("ENDASM;");
      return;
    }
    // Draws of 924 and above also give an assignment, which raises its share to 536 per mille.
    return Zuweisung();
  }

  // A comment line before a group of statements, after a blank line.
  void Kommentar() {
    static const std::vector<std::string> texte = {
        "{ Messwerte aufbereiten }", "{ Grenzwerte pruefen }",  "{ Zaehler weiterschalten }",
        "{ Ausgabe vorbereiten }",   "{ Summen bilden }",       "{ Tabelle auswerten }",
        "{ Zustand pruefen }",       "{ Preise berechnen }",    "{ Puffer fuellen }",
        "{ Anzeige aktualisieren }", "{ Eingaenge entprellen }", "{ Mittelwert bilden }"};
    static const std::vector<std::string> zusaetze = {
        "{ Die Werte stammen aus dem letzten Durchlauf. }", "{ Ueberlauf wird hier bewusst hingenommen. }",
        "{ Reihenfolge nicht aendern: die Ausgaenge haengen davon ab. }"};
    // The blank line opens the group and is counted like any other line.
    zeile("");
    zeile(z_.wahl(texte));
    if (z_.prozent(30)) zeile(z_.wahl(zusaetze));
  }

  // One statement of at most about `budget` lines.
  void Anweisung(int32_t budget, int32_t tiefe) {
    // Compound statements occur only with at least four lines of budget and up to depth 3: IF 11,
    // WHILE 3, FOR 5 and CASE 3 percent, the last only with a budget of eight or more.
    if (budget >= 4 && tiefe <= 3) {
      const int32_t w = z_.bis(100);
      if (w < 11) return If_Anweisung(std::min(budget, 12), tiefe);
      if (w < 14) return While_Anweisung(std::min(budget, 8), tiefe);
      // With no counter free, a draw of 14 to 18 falls through to the CASE test.
      if (w < 19 && !for_zaehler_frei_.empty()) return For_Anweisung(std::min(budget, 10), tiefe);
      if (w < 22 && budget >= 8) return Case_Anweisung(std::min(budget, 18), tiefe);
    }
    Einzelanweisung();
  }
};

}  // namespace generator_intern

// The files of one program: the main file first, then the include files in
// the order the main file names them.
inline std::vector<Quelldatei> Programm_erzeugen(const Generator_Optionen& optionen) {
  // A new generator per call starts from the seed with empty lists, so equal options give equal
  // files.
  generator_intern::Erzeuger e(optionen);
  return e.erzeugen();
}

}  // namespace tivora::bench
