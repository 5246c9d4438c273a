// The code generator's tables: symbol table, procedure list, nesting stacks,
// assignment levels, intermediate statements and device data of one
// compilation, with their counters, the reset before every compilation and
// the look-ups by name.
//
// Every table keeps its capacity: entries are allocated when first written
// and never beyond the capacity, so a fresh object and a reset cost little.
// Reading an entry that was never written (also index 0 or an index outside
// the table) gives a cleared entry; writing outside the table is refused.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "compiler/codegen/assembler_umfang.h"
#include "compiler/codegen/statement_arten.h"
#include "compiler/frontend/compiler_deklarationen.h"

namespace tivora {

class Fehler_class;
class Parser_class;

// Capacities.
inline constexpr int32_t LEN_NAME_TAB = 99999;       // declared names
inline constexpr int32_t LEN_PROC_LISTE = 9999;      // procedures and functions
inline constexpr int32_t LEN_PARAMETER = 10;         // parameters and locals of one procedure, arguments of one call
inline constexpr int32_t LEN_REGISTER = 8;           // register names of one parameter
inline constexpr int32_t LEN_SCHACHTELUNG = 50;      // open FOR, IF, WHILE, CASE each
inline constexpr int32_t LEN_CONST_ARRAY_LIS = 50;
inline constexpr int32_t LEN_CONST_TERM_LIS = 50;
inline constexpr int32_t LEN_VAR_ARRAY_LIS = 50;
inline constexpr int32_t LEN_BIT_LIS = 300;
inline constexpr int32_t LEN_ZUW_LIS = 10;           // assignment levels
inline constexpr int32_t LEN_ZUW_QUELLE = 30;        // factors of one level

// Storage of a large table: blocks of about 64 KB that never move, so
// references to entries stay valid while the table grows, at one allocation
// per block rather than per few entries. Every entry of a new block is a
// cleared entry.
template <typename T>
class Block_Speicher {
 public:
  static constexpr std::size_t kBlock = sizeof(T) >= 65536 / 16 ? 16 : 65536 / sizeof(T);

  std::size_t size() const { return n_; }
  T& operator[](std::size_t i) { return bloecke_[i / kBlock][i % kBlock]; }
  const T& operator[](std::size_t i) const { return bloecke_[i / kBlock][i % kBlock]; }
  void emplace_back() {
    if (n_ == bloecke_.size() * kBlock) bloecke_.push_back(std::make_unique<T[]>(kBlock));
    ++n_;
  }
  void clear() {
    bloecke_.clear();
    n_ = 0;
  }
  // Calls f(i, entry) for the entries i in [von, bis), in order, a block at
  // a time.
  template <typename F>
  void fuer(std::size_t von, std::size_t bis, F&& f) const {
    while (von < bis) {
      const T* block = bloecke_[von / kBlock].get();
      for (std::size_t j = von % kBlock; j < kBlock && von < bis; ++j, ++von) f(von, block[j]);
    }
  }

 private:
  std::vector<std::unique_ptr<T[]>> bloecke_;
  std::size_t n_ = 0;
};

// A 1-based table of at most N entries. Storage grows when an entry is
// written (large tables in blocks, small ones at once to their capacity), so
// references to entries stay valid while the table grows.
template <typename T, int32_t N>
class Begrenzte_Tabelle {
 public:
  static constexpr int32_t Kapazitaet = N;

  // Entry i; a cleared entry for every i that was never written or lies
  // outside 1..N (index 0 of a failed look-up included).
  const T& operator[](int32_t i) const {
    if (i < 1 || i > belegt()) return leer();
    return daten_[static_cast<std::size_t>(i - 1)];
  }

  // Entry i for writing; nullptr outside 1..N (nothing is stored there).
  T* schreiben(int32_t i) {
    if (i < 1 || i > N) return nullptr;
    if constexpr (!kBloecke) {
      if (daten_.capacity() < static_cast<std::size_t>(N)) daten_.reserve(N);
    }
    while (belegt() < i) daten_.emplace_back();
    return &daten_[static_cast<std::size_t>(i - 1)];
  }

  // Clears entry i (nothing happens outside the written entries).
  void Eintrag_leeren(int32_t i) {
    if (i >= 1 && i <= belegt()) daten_[static_cast<std::size_t>(i - 1)] = T{};
  }

  // Clears every entry.
  void leeren() { daten_.clear(); }

  // Calls f(i, entry) for the written entries i from `von` to `bis`, in
  // order, faster than by index.
  template <typename F>
  void fuer_jeden(int32_t von, int32_t bis, F&& f) const {
    const auto a = static_cast<std::size_t>(std::max(von, 1) - 1);
    const auto e = static_cast<std::size_t>(std::min(bis, belegt()));
    const auto mit_nummer = [&f](std::size_t i, const T& eintrag) { f(static_cast<int32_t>(i + 1), eintrag); };
    if constexpr (kBloecke) {
      daten_.fuer(a, e, mit_nummer);
    } else {
      for (std::size_t i = a; i < e; ++i) mit_nummer(i, daten_[i]);
    }
  }

  // Highest entry written since the last clearing; entries above it are clear.
  int32_t belegt() const { return static_cast<int32_t>(daten_.size()); }

 private:
  static constexpr bool kBloecke = N > 1000;
  static const T& leer() {
    static const T l{};
    return l;
  }
  std::conditional_t<kBloecke, Block_Speicher<T>, std::vector<T>> daten_;
};

// A register name such as "R3", kept in place (at most 7 characters; longer
// texts are cut, register names have at most 3).
class Register_Name {
 public:
  static constexpr std::size_t MAX_LAENGE = 7;
  Register_Name() = default;
  Register_Name(std::string_view t) { *this = t; }  // NOLINT: implicit on purpose
  Register_Name& operator=(std::string_view t);
  std::string_view Text() const { return std::string_view(z_.data(), n_); }
  operator std::string_view() const { return Text(); }  // NOLINT
  bool empty() const { return n_ == 0; }
  friend bool operator==(const Register_Name& a, std::string_view b) { return a.Text() == b; }

 private:
  std::array<char, MAX_LAENGE> z_{};
  uint8_t n_ = 0;
};

// Register names 1..8 of a parameter, local, result or argument.
class Register_Liste {
 public:
  // Register i (1..8); empty outside that range.
  std::string_view operator[](int32_t i) const {
    return (i < 1 || i > LEN_REGISTER) ? std::string_view() : r_[static_cast<std::size_t>(i - 1)].Text();
  }
  // Sets register i; ignored outside 1..8.
  void setzen(int32_t i, std::string_view name) {
    if (i >= 1 && i <= LEN_REGISTER) r_[static_cast<std::size_t>(i - 1)] = name;
  }
  void leeren() { r_ = {}; }

 private:
  std::array<Register_Name, LEN_REGISTER> r_{};
};

// ---------------------------------------------------------------------------
// Kinds of names and operands (ANW_Type). Each kind is its letter, the one
// the name listing of the ".asm" file shows.
enum ANW_Art : char {
  ANW_frei = 'X',              // no kind yet
  ANW_Variable = 'V',          // global variable, in SRAM (or an I/O register)
  ANW_Konstante = 'C',
  ANW_Bitvariable = 'B',       // one bit of a variable or I/O register
  ANW_Konstanten_Array = 'A',  // table in flash
  ANW_Array_1D = 'Y',          // variable arrays in SRAM
  ANW_Array_2D = 'Z',
  ANW_Prozedur = 'P',
  ANW_Funktion = 'F',
  ANW_Parameter = 'L',         // of a procedure or function, in its registers
  ANW_Lokal = 'D',             // local variable, in the registers too
  ANW_Literal = 'W',           // operands only: a value written in the source
  ANW_Umwandlung = 'S',        // operands only: a conversion function
};

// The letter of a kind, for listings and messages.
constexpr char Buchstabe(ANW_Art a) { return static_cast<char>(a); }

// A parameter or local: it lives in registers of the open procedure.
constexpr bool Ist_Prozedurvariable(ANW_Art a) { return a == ANW_Parameter || a == ANW_Lokal; }
// A variable holding a value of its own: global, parameter or local.
constexpr bool Ist_Wertvariable(ANW_Art a) { return a == ANW_Variable || Ist_Prozedurvariable(a); }
// A procedure or a function.
constexpr bool Ist_Routine(ANW_Art a) { return a == ANW_Prozedur || a == ANW_Funktion; }

// ---------------------------------------------------------------------------
// Element records. Default construction gives the cleared entry.

// One declared name.
struct NT_REC {
  std::string Name;
  std::string Wert;            // value text of a constant in its normal form
  int32_t String_Laenge = 0;   // maximum length of a STRING variable
  int32_t ASM_type = 0;        // type code, 0 = not given yet
  ANW_Art ANW_Type = ANW_frei;
  // A register type whose address is known: the address in the data
  // space; -1 when the type alone decides the instructions. `IO_Name`: the
  // name stands for the I/O address, Datenadresse − $20 (the include's
  // registers of the I/O space, a program's number from $00 to $3F).
  int32_t Datenadresse = -1;
  bool IO_Name = false;
};

struct CONST_ARRAY_REC {
  std::string Name;
  uint16_t Untergrenze = 0;
  uint16_t Elementanzahl = 0;        // upper bound - lower bound + 1
  int32_t Element_ASM_type = 0;
  std::vector<std::string> Element_Liste;  // element value texts in order
};

struct CONST_TERM_REC {
  char Art = ' ';     // 'C' value, '+', '-', '*', '/' operator, ' ' empty
  std::string Wert;   // value text; empty for an operator
};

struct VAR_ARRAY_REC {
  std::string Name;
  bool eindimensional = true;
  uint16_t Untergrenze_1 = 0;
  uint16_t Elementanzahl_1 = 0;
  uint16_t Untergrenze_2 = 0;
  uint16_t Elementanzahl_2 = 0;
  int32_t Element_ASM_type = 0;
};

struct BIT_RECORD {
  std::string Name;
  std::string Traeger_Name;        // variable or I/O register holding the bit
  int32_t Traeger_ASM_type = 0;
  int32_t Traeger_Grund_type = 0;  // 7 byte, 8 word, 9 dword
  ANW_Art Traeger_ANW_Type = ANW_frei;
  uint8_t Bit_Position = 0;
};

struct PROC_PAR_REC {
  std::string Name;
  Register_Liste Register;  // Register[1..8]
  int32_t ASM_type = 0;
  ANW_Art ANW_Type = ANW_frei;
};

struct PROC_REC {
  std::string Name;
  ANW_Art Art = ANW_frei;              // ANW_Prozedur or ANW_Funktion
  bool RESULT_gesetzt = false;
  int32_t naechster_Parameter = 1;  // slot of the next parameter or local
  int32_t Register_Anzahl = 1;      // next register to hand out
  Begrenzte_Tabelle<PROC_PAR_REC, LEN_PARAMETER> Parameter;
  PROC_PAR_REC Ergebnis;            // function result
};

// The call being built.
struct akt_CALL_REC {
  std::string Name;                  // called procedure or function
  Begrenzte_Tabelle<PROC_PAR_REC, LEN_PARAMETER> Parameter;
  int32_t Parameter_counter = 1;     // argument being entered
  int32_t PROC_Index = 0;            // PROC_LISTE index of the called one
};

struct FTD_REC {
  std::string Zaehler_Name;
  std::string Marke_Start;
  std::string Marke_DO;
  std::string Marke_Ende;
  int32_t Zaehler_Typ = 0;
  ANW_Art Zaehler_ANW_Type = ANW_frei;
  bool TO_gesetzt = true;
};

struct LOOP_REC {
  std::string Marke_Start;
};

struct IF_THEN_REC {
  std::string Marke_THEN;
  std::string Marke_ELSE;
  std::string Marke_Ende;
  bool ELSE_gefunden = false;
};

struct WHILE_REC {
  std::string Marke_Start;
  std::string Marke_DO;
  std::string Marke_Ende;
};

struct CASE_REC {
  std::string Marke_naechstes_Element;
  std::string Marke_Ende;
  std::string Marke_Liste;
  std::string Element_Text;
  std::string Element_Wert;
  int32_t CASE_ASM_type = 0;
  bool erstes_Element = true;
  bool neue_Liste = true;
  bool ELSE_gefunden = false;
};

// One factor of an assignment level.
struct Quelle_REC {
  std::string Name;
  std::string Wert;
  ANW_Art ANW_Type = ANW_frei;
  ANW_Art ANW_type2 = ANW_frei;
  int32_t ASM_type = 0;
  int32_t Eingangs_type = 0;
  int32_t Operator = 0;  // token code of the operator after this factor
};

// One assignment level.
struct ZUW_REC {
  std::string Name;
  int32_t ASM_type = 0;
  int32_t ASM_Grund_type = 0;
  ANW_Art ANW_Type = ANW_frei;
  ANW_Art ANW_type2 = ANW_frei;
  bool Quelle_Array = false;
  bool Ziel_Array = false;
  Begrenzte_Tabelle<Quelle_REC, LEN_ZUW_QUELLE> Quelle;  // Quelle[1..30]
  int32_t Quelle_counter = 0;
};

// The stack of assignment levels; LISTcounter is the innermost open one.
struct ZUW_LIS_REC : Begrenzte_Tabelle<ZUW_REC, LEN_ZUW_LIS> {
  int32_t LISTcounter = 0;
};

// The interrupt vector list.
struct ISR_LISTE_REC {
  Begrenzte_Tabelle<ISR_ZEILE_REC, Laenge_ISR_Liste> Eintrag;
  int32_t max_anzahl = 1;
  int32_t akt_Eintrag = 1;         // entry being filled or of the open routine
  bool Tabelle_benutzt = false;    // some routine was declared
};

// The symbol table. Entries are read by index; they are written only
// through the setters, which keep an index from name to entries so that a
// look-up costs as much as the entries of that name, not the whole table.
// Look-up results equal those of a scan of entries 1..bis where the last
// match wins.
class Namens_Tabelle {
 public:
  static constexpr int32_t Kapazitaet = LEN_NAME_TAB;

  const NT_REC& operator[](int32_t i) const { return eintraege_[i]; }

  // Each returns false (nothing stored) outside 1..LEN_NAME_TAB.
  bool Name_setzen(int32_t i, std::string_view name);
  bool Wert_setzen(int32_t i, std::string_view wert);
  bool String_Laenge_setzen(int32_t i, int32_t laenge);
  bool ASM_type_setzen(int32_t i, int32_t typ);
  bool ANW_Type_setzen(int32_t i, ANW_Art art);
  bool Datenadresse_setzen(int32_t i, int32_t adresse, bool io_name);
  bool Eintrag_setzen(int32_t i, const NT_REC& r);
  bool Eintrag_leeren(int32_t i);

  // Last entry of 1..bis with this name and (unless art is 0) this kind
  // letter; 0 when there is none.
  int32_t letzter_Treffer(std::string_view name, int32_t bis, char art = 0) const;

  void leeren();
  int32_t belegt() const { return eintraege_.belegt(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void aufnehmen(int32_t i, std::string_view name);
  void entfernen(int32_t i, std::string_view name);

  Begrenzte_Tabelle<NT_REC, LEN_NAME_TAB> eintraege_;
  // Highest entry holding each (non-empty) name, and for every entry the
  // next lower entry with the same name (0 = none).
  std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> kopf_;
  std::vector<int32_t> vorher_;
};

// ---------------------------------------------------------------------------

class ZWC_Tabellen {
 public:
  // Reports go to `fehler` at the position of the parser's current item.
  ZWC_Tabellen(Fehler_class& fehler, const Parser_class& parser);
  ZWC_Tabellen(const ZWC_Tabellen&) = delete;
  ZWC_Tabellen& operator=(const ZWC_Tabellen&) = delete;

  // Device data, written by the device selection; not reset.
  std::string INCLUDE_Zeile;
  bool hat_SPH = false;
  bool hat_MOVW = false;
  bool hat_MUL = false;
  bool hat_ELPM = false;
  int32_t JMP_Sprungdistanz = 1;  // 1 RJMP/RCALL, 2 JMP/CALL
  Speichergroessen Speicher;      // room of the controller, 0 where unknown
  // The symbols of the controller's device include with their values.
  std::shared_ptr<const ::tivora::Geraetesymbole> Geraetesymbole;
  // Whether the assembler text of the program may define a name (upper
  // case): the writer's count of the room asks it at an ".ifdef" of a
  // name of no value. Empty: any name may be defined.
  Umfang_Zaehler::Namenspruefung Im_Assemblertext_definierbar;

  bool Listen_Modus = false;           // a list of names is being declared
  int32_t Listen_Anfang = 0;           // NAME_TAB index of its first name
  int32_t Marken_zaehler = 0;          // running label number
  std::vector<std::string> CONST_STRING_Liste;

  // Counters from 1 name the entry being filled (NAME_TAB, PROC_LISTE,
  // STM_TAB, the arguments of akt_CALL_REC); counters from 0 name the last
  // or innermost entry in use.
  Namens_Tabelle NAME_TAB;
  int32_t NAME_TAB_counter = 1;
  Begrenzte_Tabelle<CONST_ARRAY_REC, LEN_CONST_ARRAY_LIS> CONST_ARRAY_LIS;
  int32_t CONST_ARRAY_counter = 0;
  Begrenzte_Tabelle<CONST_TERM_REC, LEN_CONST_TERM_LIS> CONST_TERM_LIS;
  int32_t CONST_TERM_counter = 0;
  Begrenzte_Tabelle<VAR_ARRAY_REC, LEN_VAR_ARRAY_LIS> VAR_ARRAY_LIS;
  int32_t VAR_ARRAY_counter = 0;
  Begrenzte_Tabelle<BIT_RECORD, LEN_BIT_LIS> BIT_LIS_REC;
  int32_t BIT_LIS_counter = 0;
  ZUW_LIS_REC ZUW_LIS;
  Begrenzte_Tabelle<PROC_REC, LEN_PROC_LISTE> PROC_LISTE;
  int32_t PROC_LISTE_counter = 1;
  ::tivora::akt_CALL_REC akt_CALL_REC;
  Begrenzte_Tabelle<FTD_REC, LEN_SCHACHTELUNG> FTD_LIS_REC;
  int32_t FTD_LISTE_counter = 0;
  ::tivora::LOOP_REC LOOP_REC;  // not reset
  Begrenzte_Tabelle<IF_THEN_REC, LEN_SCHACHTELUNG> IF_THEN_LIS_REC;
  int32_t IF_THEN_LIS_counter = 0;
  Begrenzte_Tabelle<WHILE_REC, LEN_SCHACHTELUNG> WHILE_LIS_REC;
  int32_t WHILE_LIS_counter = 0;
  Begrenzte_Tabelle<CASE_REC, LEN_SCHACHTELUNG> CASE_LIS_REC;
  int32_t CASE_LIS_counter = 0;
  ISR_LISTE_REC ISR_LISTE;
  Begrenzte_Tabelle<STM_REC, LEN_STM_LISTE> STM_TAB;
  int32_t STM_TAB_counter = 1;
  int32_t naechstes_Register_Index = 1;  // next parameter register 1..16

  // --- Reset -------------------------------------------------------------

  // Empties every table and sets every counter to its start value; the
  // device data and LOOP_REC stay.
  void ZWC_Tabellen_ruecksetzen();
  void akt_CALL_ruecksetzen();
  // Clears the current assignment level and closes it.
  void Ruecksetzen_Zuweisung();
  void Ruecksetzen_aller_Zuweisungen();

  // --- Counters ----------------------------------------------------------
  // Each advances its counter and returns true, or, when the table has no
  // room for one more entry, reports its limit and returns false without
  // moving the counter past the capacity.
  bool Inc_STM_TAB_counter();
  bool Inc_NAME_TAB_counter();
  bool Inc_PROC_LISTE_counter();
  bool Inc_akt_CALL_counter();
  bool Inc_FTD_LISTE_counter();
  bool Inc_IF_THEN_LIS_counter();
  bool Inc_WHILE_LIS_counter();
  bool Inc_CASE_LIS_counter();
  bool Inc_ZUW_Quelle_counter();  // of the current level; false when none is open
  bool Inc_ZUW_LIS_LISTcounter();
  bool Inc_CONST_ARRAY_counter();
  bool Inc_CONST_TERM_counter();
  bool Inc_VAR_ARRAY_counter();
  bool Inc_BIT_LIS_counter();

  // Whether the entry at the counter exists; when the table is full, reports
  // the counter procedure's limit and returns false.
  bool NAME_TAB_Platz_pruefen();
  bool PROC_LISTE_Platz_pruefen();
  bool akt_CALL_Platz_pruefen();

  // Writes one intermediate statement at the STM_TAB counter and advances
  // it; a full table reports its limit, stores nothing and returns false.
  bool STM_anhaengen(int32_t art, std::string_view s1 = {}, std::string_view s2 = {},
                     std::string_view s3 = {});
  // The same, taking the comment text over instead of copying it.
  bool STM_anhaengen_Kommentar_uebernehmen(int32_t art, std::string&& s1, std::string_view s2 = {},
                                           std::string_view s3 = {});

  // Entries at the counters for writing; nullptr when there is none (full
  // table, or nothing open).
  PROC_REC* PROC_akt() { return PROC_LISTE.schreiben(PROC_LISTE_counter); }
  ZUW_REC* ZUW_akt() { return ZUW_LIS.schreiben(ZUW_LIS.LISTcounter); }
  // Read views of the same entries (cleared entries when there is none).
  const PROC_REC& PROC_akt_lesen() const { return PROC_LISTE[PROC_LISTE_counter]; }
  const ZUW_REC& ZUW_akt_lesen() const { return ZUW_LIS[ZUW_LIS.LISTcounter]; }

  // --- Labels, type names, look-ups ----------------------------------------

  // "M_" + tag + "_0" + the next label number.
  std::string Marke_erzeugen(std::string_view tag);
  int32_t TYPE_NAME_IN_TYPE(std::string_view name);
  std::string TYPE_IN_TYPENAME(int32_t typ) const;

  // Answering look-ups over NAME_TAB 1..counter; they never report.
  bool NAME_vorhanden(std::string_view name) const;
  bool NAME_mit_ANW_vorhanden(std::string_view name, ANW_Art art) const;
  int32_t NAME_Typ_mit_ANW_lesen(std::string_view name, ANW_Art art) const;
  bool NAME_ANW_und_Typ_lesen(std::string_view name, ANW_Art& art, int32_t& typ) const;

  // Reporting look-ups: 0 (or an empty text) and a report when nothing fits.
  int32_t NAME_in_NAME_TAB_suchen(std::string_view name);
  std::string CONST_NAME_TO_WERT(std::string_view name);
  int32_t Name_in_PROC_LIS_suchen(std::string_view name);
  int32_t Name_in_CONST_ARRAY_LIS_suchen(std::string_view name);
  int32_t Name_in_VAR_ARRAY_LIS_suchen(std::string_view name);
  int32_t BIT_LIS_suchen(std::string_view name);
  int32_t lokalen_Parameter_suchen(std::string_view name);

  // "0b" + eight binary digits of 1 shifted left by bit; empty and a report
  // outside 0..7.
  std::string BIT_TO_BITMaske(int32_t bit);

  // Reports through the error record at the position of the current item.
  // The error record is not part of the tables: a reader of the tables
  // reports too.
  void Fehler_an_Position_melden(std::string_view pfad, std::string_view text) const;

 protected:
  // Reports under "ZwischenCode/" + procedure.
  void melden(std::string_view prozedur, std::string_view text) const;

  Fehler_class& fehler_;
  const Parser_class& parser_;
};

}  // namespace tivora
