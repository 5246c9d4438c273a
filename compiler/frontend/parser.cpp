// Table-driven parser: interprets the grammar rows over the scanner items.
// Terminals are matched against the current item; actions hand the item to
// the code generator and their Boolean result steers the choice among
// alternatives. Nothing is ever given back.

#include "compiler/frontend/parser.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <string>

#include "compiler/frontend/compiler.h"
#include "compiler/frontend/compiler_deklarationen.h"
#include "compiler/frontend/fehler.h"
#include "compiler/frontend/host.h"
#include "compiler/frontend/scanner.h"
#include "compiler/frontend/zwc_schnittstelle.h"
#include "platform/pfade.h"

namespace tivora {

namespace {

// Prefix of the module path in every report from the interpreter and its actions; Melden_Aktion
// appends the procedure name to it.
constexpr std::string_view kModul = "Compiler/Abarbeitung_des_Regelwerkes";

// Row of each rule block (the last matching row wins), 0 when it has none.
const std::array<int32_t, MAX_REGELBLOCK + 1>& Zeile_je_Block() {
  // Built once, on first use, by scanning the whole grammar; a later row with the same
  // RW_Bezeichner overwrites an earlier one, and block numbers outside 0..MAX_REGELBLOCK are
  // skipped, so they keep the entry 0.
  static const std::array<int32_t, MAX_REGELBLOCK + 1> tabelle = [] {
    std::array<int32_t, MAX_REGELBLOCK + 1> t{};
    // Rows are numbered from 1, so index 0 of Regelwerk is never read.
    for (int32_t z = 1; z <= LEN_REGELWERK; ++z) {
      const int32_t block = Regelwerk[z].RW_Bezeichner;
      if (block >= 0 && block <= MAX_REGELBLOCK) t[static_cast<std::size_t>(block)] = z;
    }
    return t;
  }();
  return tabelle;
}

// For each row that must fail at once unless the current item has a certain
// token code, that code; 0 for every other row. Such a row is a sequence
// whose first element is a symbol or keyword that fails silently: when the
// item differs, interpreting the row changes nothing and yields false.
const std::array<int32_t, LEN_REGELWERK + 1>& Erstes_Terminal() {
  static const std::array<int32_t, LEN_REGELWERK + 1> tabelle = [] {
    std::array<int32_t, LEN_REGELWERK + 1> t{};
    for (int32_t z = 1; z <= LEN_REGELWERK; ++z) {
      const RW_REC& r = Regelwerk[z];
      const RW_Element_REC& el = r.Rec[0];
      const int32_t c = el.RW_SI_Unter_Typ;
      // Only a sequence row qualifies, since an optional, repeat or alternative row can still
      // succeed when its first element fails. A first element with RW_Fehler_melden set is left
      // out too, because it must be interpreted to record its message.
      if (r.RW_Typ == RW_UND_REC && Ist_Terminal(c) && el.RW_Fehler_melden == 0) t[static_cast<std::size_t>(z)] = c;
    }
    return t;
  }();
  return tabelle;
}

// Token-code sets the actions test the current item against.
struct Codemenge {
  // Four 64-bit words cover the codes 0..255. The constructor indexes bits[c / 64] without a
  // check, so every code given must lie in that range; enthaelt returns false for any code outside
  // it.
  uint64_t bits[4] = {0, 0, 0, 0};
  constexpr Codemenge(std::initializer_list<int32_t> codes) {
    // For example, code 70 sets bit 6 of bits[1].
    for (int32_t c : codes) bits[c / 64] |= uint64_t{1} << (c % 64);
  }
  constexpr bool enthaelt(int32_t c) const {
    return c >= 0 && c < 256 && (bits[c / 64] >> (c % 64) & 1U) != 0;
  }
};

constexpr Codemenge kId{UT_Bezeichner_PAR};
constexpr Codemenge kDec{UT_Dezi_Zahl};
constexpr Codemenge kStr{UT_String};
// kLit is the numbers plus character, string, TRUE and FALSE; kVal adds character and currency
// numbers to kLit; kNeg is kVal without UT_Char_Zahl and is used for the value after a unary
// minus.
constexpr Codemenge kNum{UT_Dezi_Zahl, UT_Bin_Zahl, UT_Hex_Zahl};
constexpr Codemenge kLit{UT_Dezi_Zahl, UT_Bin_Zahl, UT_Hex_Zahl, UT_Char,
                         UT_String,    UT_Bez_TRUE, UT_Bez_FALSE};
constexpr Codemenge kVal{UT_Dezi_Zahl, UT_Bin_Zahl, UT_Hex_Zahl, UT_Char_Zahl, UT_Curr_Zahl,
                         UT_Char,      UT_String,   UT_Bez_TRUE, UT_Bez_FALSE};
constexpr Codemenge kNeg{UT_Dezi_Zahl, UT_Bin_Zahl, UT_Hex_Zahl, UT_Curr_Zahl,
                         UT_Char,      UT_String,   UT_Bez_TRUE, UT_Bez_FALSE};
// A constant-array element and a CASE label may also be a text of other
// than one byte ('ab', an 'ä' in UTF-8): the literal check refuses it with
// a message that says why, as it does for a CHAR constant.
constexpr Codemenge kEle{UT_Dezi_Zahl, UT_Bin_Zahl, UT_Hex_Zahl, UT_Char_Zahl, UT_Char, UT_String};
constexpr Codemenge kCas{UT_Dezi_Zahl, UT_Bin_Zahl, UT_Hex_Zahl, UT_Char, UT_String};
// The operators an assignment factor may be followed by: two-character comparisons, single signs
// and the keyword operators.
constexpr Codemenge kOp{UT_Zei_DZ_KG,  UT_Zei_DZ_GG,   UT_Zei_DZ_UG,  UT_Zei_PLUS,
                        UT_Zei_MINUS,  UT_Zei_MAL,     UT_Zei_DURCH,  UT_Zei_GLEICH,
                        UT_Zei_KLEINER, UT_Zei_GROESSER, UT_Bez_DIV,  UT_Bez_MOD,
                        UT_Bez_IN,     UT_Bez_AND,     UT_Bez_OR};
// The four signs allowed in a constant term; the constant-operator action maps them to their text.
constexpr Codemenge kAr{UT_Zei_PLUS, UT_Zei_MINUS, UT_Zei_MAL, UT_Zei_DURCH};

// Blocks whose failure at an identifier can only mean that the name is not
// declared: after a statement or an arm of a CASE only keywords and
// symbols follow.
bool Name_erwartet(int32_t block) { return block == RB_statement_list1 || block == RB_case_liste2; }

// Gives the trace name of a row type; any other type gives an empty name.
const char* Regeltyp_Name(int32_t typ) {
  switch (typ) {
    case RW_UND_REC: return "RW_UND_REC";
    case RW_0_1_REC: return "RW_0_1_REC";
    case RW_ODER_SCH_0_N_REC: return "RW_ODER_SCH_0_N_REC";
    case RW_ODER_REC: return "RW_ODER_REC";
    default: return "";
  }
}

}  // namespace

// Interprets one row; shares the parser's state. The actions live here too,
// kept out of the recursive frame so that deep nesting stays cheap on stack.
class Regel_Interpreter {
 public:
  // The interpreter keeps no state of its own. The position, trace buffer and error record live in
  // the Parser_class it refers to, so every recursive call sees the advances made by the others.
  explicit Regel_Interpreter(Parser_class& p) : p_(p) {}

  bool Abarbeitung_des_Regelwerkes(int32_t zeile, int32_t tiefe);

 private:
  Parser_class& p_;

  // The current scanner item is the one at SI_ARR_PAR_zaehler; Code and Text read its token code
  // and its parameter text.
  const SI_REC& Item() const { return (*p_.si_)[p_.SI_ARR_PAR_zaehler]; }
  int32_t Code() const { return Item().SI_Unter_Typ; }
  std::string_view Text() const { return p_.si_->PARAM(p_.SI_ARR_PAR_zaehler); }
  ZWC_Schnittstelle& Z() { return *p_.zwc_; }

  // Reports at the current item's file, line and column. Fehler_eintragen keeps only the first
  // error, so any later report changes nothing.
  void Melden(std::string_view modul, std::string_view text) {
    const SI_REC& it = Item();
    p_.fehler_.Fehler_eintragen(modul, text, it.DATEI, it.ZEILE, it.SPALTE);
  }
  // For example, "PROC_UT_Par_var_type" becomes
  // "Compiler/Abarbeitung_des_Regelwerkes/PROC_UT_Par_var_type".
  void Melden_Aktion(std::string_view prozedur, std::string_view text) {
    Melden(std::string(kModul) + "/" + std::string(prozedur), text);
  }

  // The items ran out inside a "{" comment that is never closed (the
  // scanner found one): reported at the comment.
  void Offenen_Kommentar_melden();
  void Inc_SI_ARR();
  bool Terminal_pruefen(const RW_Element_REC& el, bool schluesselwort);
  // Where a statement or a factor should begin: an identifier that names
  // nothing declared is reported as such (at item `i`); true when reported.
  bool Unbekannten_Bezeichner_melden(int32_t i);
  [[gnu::noinline]] bool Aktion(int32_t code);
  [[gnu::noinline]] bool Parser_call_bez(const RW_REC& zeile, int32_t element, int32_t tiefe);
  [[gnu::noinline]] void Trace_Regel_Zustand(const RW_REC& zeile, int32_t element, int32_t tiefe);
  [[gnu::noinline]] void Trace_Regel_Ergebnis(const RW_REC& zeile, bool ergebnis, int32_t tiefe);
  void Trace_Zeile(int32_t tiefe, std::string_view text);
  void Trace_ausgeben();  // hands a full buffer to the file
  void Trace_abschneiden();
  [[gnu::noinline]] bool Asm_Start();
  [[gnu::noinline]] bool Byte_Position_lesen();

  // Action patterns.
  template <typename Op>
  bool Q(const Codemenge& m, Op op) {
    // Quiet pattern. op runs only when the item is in the set; on any failure nothing is reported
    // and nothing is consumed, so the enclosing row can go on to another alternative.
    if (m.enthaelt(Code()) && op()) {
      Inc_SI_ARR();
      return true;
    }
    return false;
  }
  template <typename Op>
  bool G(const Codemenge& m, Op op, std::string_view prozedur, std::string_view meldung) {
    // Guarded pattern. A wrong item is reported; a refusal by op returns false without consuming
    // the item or adding a message here.
    if (!m.enthaelt(Code())) {
      Melden_Aktion(prozedur, meldung);
      return false;
    }
    if (!op()) return false;
    Inc_SI_ARR();
    return true;
  }
  template <typename Op>
  bool T(const Codemenge& m, Op op, std::string_view prozedur, std::string_view meldung) {
    // Like G, except that the item is consumed even when op refuses it; the result is op's.
    if (!m.enthaelt(Code())) {
      Melden_Aktion(prozedur, meldung);
      return false;
    }
    const bool r = op();
    Inc_SI_ARR();
    return r;
  }
  template <typename Op>
  bool A(const Codemenge& m, Op op, std::string_view prozedur = {},
         std::string_view meldung = {}) {
    // op's result is ignored, so the action succeeds whenever the item is in the set. A wrong item
    // is reported only when a message is given.
    if (!m.enthaelt(Code())) {
      if (!meldung.empty()) Melden_Aktion(prozedur, meldung);
      return false;
    }
    op();
    Inc_SI_ARR();
    return true;
  }
};

void Regel_Interpreter::Offenen_Kommentar_melden() {
  const Offener_Kommentar& k = *p_.kommentar_;
  // Reported under the scanner's module at the comment's own position, not at the current item.
  p_.fehler_.Fehler_eintragen("Compiler/Scanner", Offener_Kommentar_Text(k), k.DATEI, k.ZEILE, k.SPALTE);
}

void Regel_Interpreter::Inc_SI_ARR() {
  ++p_.SI_ARR_PAR_zaehler;
  // The report is recorded but the counter stays advanced; the recorded error stops the
  // interpreter at its next check.
  if (p_.SI_ARR_PAR_zaehler > LEN_SI_ARR) {
    Melden(std::string(kModul) + "/Inc_SI_ARR",
           "SI_ARR_PAR_zaehler>LEN_SI_ARR - Array-Zeiger ausserhalb des Bereiches (" +
               std::to_string(LEN_SI_ARR) + ")");
  }
  // With no items counted, the divisor becomes 1 so that the division cannot be by zero.
  const int64_t nenner = p_.scan_zaehler_ > 0 ? p_.scan_zaehler_ : 1;
  // The product is formed in 64 bits so that counter * 100 cannot overflow. For example, item 250
  // of 1000 gives 25.
  const int32_t prozent = static_cast<int32_t>(int64_t{p_.SI_ARR_PAR_zaehler} * 100 / nenner);
  // The progress line is repainted only when the percentage rises, so a long source repaints it
  // once per percent rather than once per item.
  if (prozent > p_.Letztes_Prozent) {
    p_.Letztes_Prozent = prozent;
    std::string zahl = std::to_string(prozent);
    // The number is padded to three places so the line keeps its width: 5 becomes "  5".
    if (zahl.size() < 3) zahl.insert(0, 3 - zahl.size(), ' ');
    p_.host_.Letzte_Zeile_ersetzen("Parserlauf : " + zahl + " %");
  }
}

bool Regel_Interpreter::Terminal_pruefen(const RW_Element_REC& el, bool schluesselwort) {
  // A match consumes the item. A mismatch consumes nothing, and the row's type decides whether
  // that ends the row.
  if (Code() == el.RW_SI_Unter_Typ) {
    Inc_SI_ARR();
    return true;
  }
  if (el.RW_Fehler_melden == 1) {
    // A keyword or a symbol changes only the wording of the message and the procedure it names.
    if (schluesselwort) {
      Melden(std::string(kModul) + "/PROC_UT_Bezeichner_auswerten",
             "Bezeichner: " + UT_Text_To_String(el.RW_SI_Unter_Typ) + " erwartet");
    } else {
      Melden(std::string(kModul) + "/PROC_UT_Zeichen_auswerten",
             "Zeichen: " + UT_Text_To_String(el.RW_SI_Unter_Typ) + " erwartet");
    }
  }
  return false;
}

bool Regel_Interpreter::Unbekannten_Bezeichner_melden(int32_t i) {
  const SI_REC& it = (*p_.si_)[i];
  // Once any error exists the check is skipped, so the first and more specific message stands. A
  // name that is declared means the failure has some other cause, and nothing is reported.
  if (p_.fehler_.Fehler_vorhanden || it.SI_Unter_Typ != UT_Bezeichner_PAR) return false;
  const std::string_view name = p_.si_->PARAM(i);
  if (p_.zwc_->Name_deklariert(name)) return false;
  p_.fehler_.Fehler_eintragen(std::string(kModul) + "/Unbekannter_Bezeichner",
                              "Der Bezeichner <" + std::string(name) + "> ist nicht deklariert", it.DATEI,
                              it.ZEILE, it.SPALTE);
  return true;
}

bool Regel_Interpreter::Parser_call_bez(const RW_REC& zeile, int32_t element, int32_t tiefe) {
  const int32_t block = zeile.Rec[element].RW_Regelblock;
  // A block number outside the table is treated like a block without a row: both give 0 and are
  // reported.
  const int32_t ziel =
      (block >= 0 && block <= MAX_REGELBLOCK) ? Zeile_je_Block()[static_cast<std::size_t>(block)] : 0;
  if (ziel == 0) {
    Melden("Modul_Parser/Abarbeitung_des_Regelwerkes/PROC_UT_Parser_call_bez",
           "Element: " + Bez_To_String(block) + " in Regelwerk nicht gefunden");
    return false;
  }
  // Each nested block costs one recursive call. Past MAX_REGEL_TIEFE the nesting is reported at
  // the current item instead of recursing further.
  if (tiefe + 1 > MAX_REGEL_TIEFE) {
    Melden(kModul, "Das Programm ist zu tief verschachtelt (mehr als " +
                       std::to_string(MAX_REGEL_TIEFE) +
                       " Regelebenen); Anweisungen und Ausdruecke bitte weniger tief schachteln");
    return false;
  }
  if (p_.trace_aktiv_) {
    Trace_Zeile(tiefe, ";>>>>>>>>>>>>>>>>>>>>>\n");
  } else {
    // A row that cannot match the current item is not entered (the trace
    // records every row, so it enters them all).
    const int32_t erstes = Erstes_Terminal()[static_cast<std::size_t>(ziel)];
    // For example, a row that begins with a silent "(" is skipped when the item is an identifier;
    // interpreting it would give the same false result and change nothing.
    if (erstes != 0 && Code() != erstes) return false;
  }
  const bool ergebnis = Abarbeitung_des_Regelwerkes(ziel, tiefe + 1);
  // No statement or CASE arm begins here (or one stopped here): an
  // undeclared name is the reason, whatever the enclosing row expects next.
  if (!ergebnis && Name_erwartet(block)) Unbekannten_Bezeichner_melden(p_.SI_ARR_PAR_zaehler);
  // After the return, the trace prints the calling row again with its arrow on this element, so
  // the reader sees where the parse resumes.
  if (p_.trace_aktiv_) {
    Trace_Zeile(tiefe, ";<<<<<<<<<<<<<<<<<<<<<\n");
    Trace_Regel_Zustand(zeile, element, tiefe);
  }
  return ergebnis;
}

// The trace text is collected in a buffer and handed to the file in large
// pieces; a trace is some ten thousand bytes per source line.
void Regel_Interpreter::Trace_Zeile(int32_t tiefe, std::string_view text) {
  std::string& t = p_.trace_puffer_;
  // Each trace line is indented by one space per nesting level.
  t.append(static_cast<std::size_t>(tiefe), ' ');
  t += text;
}

void Regel_Interpreter::Trace_ausgeben() {
  // The buffer is written only once it reaches this size, 1 MiB.
  constexpr std::size_t kStueck = 1 << 20;
  std::string& t = p_.trace_puffer_;
  const std::size_t grenze = p_.TRC_Grenze_Bytes;
  // The limit is checked before the size of the buffer: once the bytes already written plus the
  // buffer reach TRC_Grenze_Bytes, the trace is cut, however small the buffer is.
  if (p_.trace_->geschrieben() + t.size() >= grenze) {
    Trace_abschneiden();
    return;
  }
  if (t.size() < kStueck) return;
  p_.trace_->schreiben(t);
  t.clear();
}

// Ends the trace at its size limit: the whole lines below the limit, then
// one line that says where the parse was and why the rest is missing. The
// parse goes on without a trace.
void Regel_Interpreter::Trace_abschneiden() {
  std::string& t = p_.trace_puffer_;
  const SI_REC& item = p_.Aktuelles_Item();
  p_.trace_abgeschnitten_ = "Datei " + std::to_string(item.DATEI) + ", Zeile " + std::to_string(item.ZEILE + 1);
  const std::string schluss = "*** Parser-Protokoll abgeschnitten bei " + p_.trace_abgeschnitten_ +
                              ": die Grenze von " + std::to_string(p_.TRC_Grenze_Bytes) +
                              " Bytes ist erreicht ***\n";
  // The bytes still allowed under the limit. std::min keeps the unsigned subtraction from wrapping
  // when more than the limit has already been written.
  const std::size_t frei = p_.TRC_Grenze_Bytes - std::min(p_.TRC_Grenze_Bytes, p_.trace_->geschrieben());
  // The closing line is reserved first; what remains is the room for buffered text.
  const std::size_t platz = frei > schluss.size() ? frei - schluss.size() : 0;
  std::size_t behalten = std::min(platz, t.size());
  if (behalten < t.size()) {
    // The cut falls back to the last newline before the boundary, so that no partial line is
    // written. For example, with room for 50 bytes and the last newline in range at index 41, 42
    // bytes are kept; with no newline in range, nothing is kept.
    const std::size_t zeilenende = behalten == 0 ? std::string::npos : t.rfind('\n', behalten - 1);
    behalten = zeilenende == std::string::npos ? 0 : zeilenende + 1;
  }
  t.resize(behalten);
  t += schluss;
  p_.trace_->schreiben(t);
  t.clear();
  // Every trace call is guarded by trace_aktiv_, so from here on nothing more is appended; the
  // file stays open and is closed at the end of Parser_starten.
  p_.trace_aktiv_ = false;
}

void Regel_Interpreter::Trace_Regel_Zustand(const RW_REC& zeile, int32_t element, int32_t tiefe) {
  std::string& t = p_.trace_puffer_;
  const std::size_t einzug = static_cast<std::size_t>(tiefe);
  char zahl[16];
  // The depth is written without an allocation; 16 characters hold any int32_t.
  const auto ende = std::to_chars(zahl, zahl + sizeof zahl, tiefe).ptr;
  t.append(einzug, ' ');
  t += ";-------------------------------- (";
  t.append(zahl, ende);
  t += ")\n";
  t.append(einzug, ' ');
  t += "Bezeichner:";
  t += Bez_Name(zeile.RW_Bezeichner);
  t += "\n \n";
  t.append(einzug, ' ');
  t += "Scan:";
  t += UT_Name(Code());
  t += ' ';
  t += Text();
  t += "\n \n";
  // A row has six element slots, and empty slots (code 0) are skipped. The element being
  // interpreted is marked "->".
  for (int32_t i = 0; i < 6; ++i) {
    const RW_Element_REC& el = zeile.Rec[i];
    if (el.RW_SI_Unter_Typ == 0) continue;
    t.append(einzug, ' ');
    t += i == element ? "-> " : "   ";
    t += UT_Name(el.RW_SI_Unter_Typ);
    if (el.RW_SI_Unter_Typ == UT_Par_call_bez) {
      t += ' ';
      t += Bez_Name(el.RW_Regelblock);
    }
    t += '\n';
  }
  t += " \n";
  Trace_ausgeben();
}

void Regel_Interpreter::Trace_Regel_Ergebnis(const RW_REC& zeile, bool ergebnis, int32_t tiefe) {
  std::string& t = p_.trace_puffer_;
  const std::size_t einzug = static_cast<std::size_t>(tiefe);
  t.append(einzug, ' ');
  t += Regeltyp_Name(zeile.RW_Typ);
  t += " - Regel_erfolgreich=";
  t += ergebnis ? "true" : "false";
  t += "\n \n";
  // While an error is recorded, the result line also shows its text, so the trace shows where it
  // arose.
  if (p_.fehler_.Fehler_vorhanden) {
    t.append(einzug, ' ');
    t += "*** Fehler gemeldet *** (";
    t += p_.fehler_.Fehlertext;
    t += ")\n \n";
  }
  Trace_ausgeben();
}

bool Regel_Interpreter::Abarbeitung_des_Regelwerkes(int32_t zeilen_nr, int32_t tiefe) {
  // A recorded error makes every nested call return false at once, which unwinds the whole
  // recursion.
  if (p_.fehler_.Fehler_vorhanden) return false;
  const RW_REC& zeile = Regelwerk[zeilen_nr];
  // E is the result so far; in a repeat row, A says whether any element of the current pass
  // matched; W says whether to go on to the next element.
  bool E = false;
  bool A = false;
  bool W = true;
  int32_t i = 0;  // current element, 0-based
  // Position just after an operator whose second factor is still due.
  int32_t nach_operator = 0;

  // Reached at an empty slot or after the sixth element. A sequence got here only with every
  // element matched, so it succeeds. A repeat row starts another pass when the last one matched
  // something, and otherwise ends with success. An alternative row ends with E still false.
  auto zeilenende = [&] {
    switch (zeile.RW_Typ) {
      case RW_UND_REC:
      case RW_0_1_REC:
        E = true;
        W = false;
        break;
      case RW_ODER_SCH_0_N_REC:
        if (A) {
          i = 0;
        } else {
          W = false;
        }
        E = true;
        A = false;
        break;
      default:
        W = false;
        break;
    }
  };

  while (W) {
    const RW_Element_REC& el = zeile.Rec[i];
    const int32_t code = el.RW_SI_Unter_Typ;
    if (code == 0) {
      zeilenende();
    } else {
      if (p_.trace_aktiv_) Trace_Regel_Zustand(zeile, i, tiefe);
      // A whole program has ended before the end item: an element looked
      // at there means that the program was cut off, by an open comment if
      // there is one.
      if (p_.kommentar_ != nullptr && p_.SI_ARR_PAR_zaehler >= p_.scan_zaehler_) {
        Offenen_Kommentar_melden();
        E = false;
      } else if (Ist_Zeichen(code)) {
        E = Terminal_pruefen(el, false);
      } else if (Ist_Schluesselwort(code)) {
        E = Terminal_pruefen(el, true);
      } else if (code == UT_Par_call_bez) {
        E = Parser_call_bez(zeile, i, tiefe);
      } else if (Ist_Aktion(code)) {
        E = Aktion(code);
      } else {
        Melden(kModul, "UnterTyp:" + UT_To_String(code) + " nicht gefunden");
        E = false;
        W = false;
      }
      // An operator must be followed by its second factor: "a + ;" is an
      // error, not an expression that silently drops the operator.
      if (nach_operator != 0 && !E && !p_.fehler_.Fehler_vorhanden && !Unbekannten_Bezeichner_melden(nach_operator)) {
        const SI_REC& it = (*p_.si_)[nach_operator];
        p_.fehler_.Fehler_eintragen(kModul, "Nach dem Operator fehlt der zweite Faktor",
                                    it.DATEI, it.ZEILE, it.SPALTE);
      }
      // The value is set only after an operator action succeeded in a sequence row, and every
      // later element resets it, so only the element directly after the operator is checked.
      nach_operator = (code == UT_Par_zuw_operator && E && zeile.RW_Typ == RW_UND_REC)
                          ? p_.SI_ARR_PAR_zaehler
                          : 0;
      if (p_.trace_aktiv_) Trace_Regel_Ergebnis(zeile, E, tiefe);
      if (W) {
        // A sequence goes on only after a success. An optional row succeeds whether its first
        // element matched or not and stops there. A repeat row turns each failure into success and
        // remembers a match in A. An alternative row stops at its first success.
        switch (zeile.RW_Typ) {
          case RW_UND_REC:
            W = E;
            break;
          case RW_0_1_REC:
            E = true;
            W = false;
            break;
          case RW_ODER_SCH_0_N_REC:
            if (E) {
              A = true;
            } else {
              E = true;
            }
            break;
          default:
            if (E) W = false;
            break;
        }
        if (W) {
          ++i;
          // A row has six elements; stepping past the last one is handled like an empty slot.
          if (i >= 6) zeilenende();
        }
      }
    }
    // Any recorded error, even one from an action that returned true, ends the row with false.
    if (p_.fehler_.Fehler_vorhanden) {
      W = false;
      E = false;
    }
  }
  return E;
}

bool Regel_Interpreter::Asm_Start() {
  const int32_t datei = Item().DATEI;
  const int32_t start_zeile = Item().ZEILE;
  // The assembler lines are skipped item by item up to ENDASM. That item stays current, so the
  // grammar matches it next.
  while (Code() != UT_Bez_ENDASM) {
    // The items from scan_zaehler_ - 1 onwards are treated as the end of the items, and no search
    // goes past them.
    if (p_.SI_ARR_PAR_zaehler >= p_.scan_zaehler_ - 1) {
      // The items of this compilation have run out: report at the last one.
      p_.SI_ARR_PAR_zaehler = p_.scan_zaehler_ > 1 ? p_.scan_zaehler_ - 1 : 1;
      if (p_.kommentar_ != nullptr) {
        Offenen_Kommentar_melden();  // it holds the ENDASM
        return false;
      }
      Melden_Aktion("PROC_UT_Par_asm_start",
                    "Bezeichner <ENDASM> fuer das Ende der Assembleranweisung <ASM> nicht gefunden");
      return false;
    }
    Inc_SI_ARR();
  }
  const int32_t end_zeile = Item().ZEILE;
  // A block whose ENDASM has a smaller line number than its ASM is not recorded.
  if (end_zeile >= start_zeile) {
    // Both keys begin with the same file part, which goes through Nullen_voranstellen with width
    // 3; the start and end line numbers go through it with width 4.
    std::string d = std::to_string(datei);
    Nullen_voranstellen(d, 3);
    std::string a = std::to_string(start_zeile);
    Nullen_voranstellen(a, 4);
    std::string e = std::to_string(end_zeile);
    Nullen_voranstellen(e, 4);
    Z().ASM_Block_eintragen(d + a, d + e);
  }
  return true;
}

bool Regel_Interpreter::Byte_Position_lesen() {
  constexpr std::string_view prozedur = "PROC_UT_Par_zuw_fak_DWBYTE1";
  // The position must be a decimal literal whose whole text parses and lies in 0..3. "4", "1x" and
  // values beyond int32_t are all refused with the range message.
  if (Code() != UT_Dezi_Zahl) {
    Melden_Aktion(prozedur, "Byte-Position erwartet");
    return false;
  }
  const std::string_view text = Text();
  int32_t wert = -1;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  if (fehler != std::errc() || ende != text.data() + text.size() || wert < 0 || wert > 3) {
    Melden_Aktion(prozedur, "Byte-Position muss zwische 0 und 3 liegen");
    return false;
  }
  // The DWBYTE2 action that follows passes this position to the code generator.
  p_.Byte_Nummer = wert;
  Inc_SI_ARR();
  return true;
}

bool Regel_Interpreter::Aktion(int32_t code) {
  ZWC_Schnittstelle& z = Z();
  // t and c are read once, when the action starts. The lambdas capture them, so an action that
  // advances before its call must read Text() and Code() again.
  const std::string_view t = Text();
  const int32_t c = Code();
  switch (code) {
    case UT_Par_prog_name_rd:
      if (c != UT_Bezeichner_PAR) {
        Melden_Aktion("PROC_UT_Par_prog_name_rd", "Programmname erwartet");
        return false;
      }
      // The stored name is what prog_name_cp later compares with; that comparison is exact, so
      // letter case counts.
      z.Programmname = std::string(t);
      Inc_SI_ARR();
      return true;
    case UT_Par_prog_device:
      return G(kId, [&] { return z.DEFINE_lesen(t); }, "PROC_UT_Par_prog_device",
               "Name des Devices erwartet <" + std::string(t) + ">");
    // A code-generator step that reads no item consumes nothing and always succeeds.
    case UT_Par_prog_kopf: z.Kopfteil_Code_Segment(); return true;
    case UT_Par_prog_jump: z.Start_Hauptprogramm(); return true;
    case UT_Par_prog_name_cp:
      if (c != UT_Bezeichner_PAR) {
        Melden_Aktion("PROC_UT_Par_prog_name_cp", "Programmname erwartet");
        return false;
      }
      if (t != z.Programmname) {
        Melden_Aktion("PROC_UT_Par_prog_name_cp",
                      "Programmname ungleich Deklaration:" + z.Programmname + "/" + std::string(t));
        return false;
      }
      Inc_SI_ARR();
      return true;

    case UT_Par_var_name: return Q(kId, [&] { return z.VAR_NAME_eintragen(t); });
    case UT_Par_var_liste: return Q(kId, [&] { return z.VAR_LISTE_eintragen(t); });
    case UT_Par_var_type:
      return G(kId, [&] { return z.VAR_TYPE_eintragen(t); }, "PROC_UT_Par_var_type",
               "Variablentyp erwartet");
    case UT_Par_var_bit_reg:
      return G(kId, [&] { return z.VAR_BIT_REGISTER_eintragen(t); }, "PROC_UT_Par_var_bit_reg",
               "Variable oder Register erwartet");
    case UT_Par_var_bit_pos:
      return G(kDec, [&] { return z.VAR_BIT_POSITION_eintragen(t); }, "PROC_UT_Par_var_bit_pos",
               "Bitposition erwartet");
    case UT_Par_var_bit_type:
      return G(kId, [&] { return z.VAR_BIT_TYPE_eintragen(t); }, "PROC_UT_Par_var_bit_type",
               "Variablen/Register-Type erwartet");
    case UT_Par_var_array_von:
      return A(kNum, [&] { return z.VAR_ARRAY_von_eintragen(t, c); }, "PROC_UT_Par_var_array_von",
               "Anfangswert fuer ARRAY erwartet");
    case UT_Par_var_array_bis:
      // The upper bound is a number or, through the quiet path, the name of a constant.
      if (kNum.enthaelt(c)) {
        z.VAR_ARRAY_bis_eintragen(t, c);
        Inc_SI_ARR();
        return true;
      }
      return Q(kId, [&] { return z.VAR_ARRAY_CONST_bis_eintragen(t); });
    case UT_Par_var_array_2d_von:
      return A(kNum, [&] { return z.VAR_ARRAY_2d_von_eintragen(t, c); },
               "PROC_UT_Par_var_array_2d_von", "Anfangswert fuer die zweite ARRAY-Dimension erwartet");
    case UT_Par_var_array_2d_bis:
      if (kNum.enthaelt(c)) {
        z.VAR_ARRAY_2d_bis_eintragen(t, c);
        Inc_SI_ARR();
        return true;
      }
      return Q(kId, [&] { return z.VAR_ARRAY_2d_CONST_bis_eintragen(t); });
    case UT_Par_var_array_type: return A(kId, [&] { return z.VAR_ARRAY_Type_eintragen(t); });
    case UT_Par_var_string: return Q(kId, [&] { return z.VAR_STRING_eintragen(t); });
    case UT_Par_var_str_len:
      return A(kNum, [&] { return z.VAR_STRING_LEN_eintragen(t, c); }, "PROC_UT_Par_var_str_len",
               "STRING-Laenge erwartet");
    // The result of VAR_Ende decides whether the declaration part succeeds.
    case UT_Par_var_ende: return z.VAR_Ende();

    case UT_Par_const_name: return Q(kId, [&] { return z.CONST_NAME_eintragen(t); });
    case UT_Par_const_type:
      return G(kId, [&] { return z.CONST_TYPE_eintragen(t); }, "PROC_UT_Par_const_type",
               "Konstantentyp erwartet");
    case UT_Par_const_ende: return z.CONST_Term_berechnen();
    case UT_Par_const_wert: return Q(kVal, [&] { return z.CONST_Wert_eintragen(t, c); });
    case UT_Par_const_bez: return Q(kId, [&] { return z.CONST_Bezeichner_eintragen(t); });
    case UT_Par_const_operator:
      return A(kAr, [&] {
        // The table is indexed by c - UT_Zei_PLUS, and kAr lets only the four signs in, so PLUS,
        // MINUS, MAL and DURCH must be consecutive codes in this order.
        static constexpr std::string_view ops[] = {"+", "-", "*", "/"};
        return z.CONST_Operator_eintragen(ops[c - UT_Zei_PLUS]);
      });
    case UT_Par_const_array_von:
      return G(kNum, [&] { return z.CONST_ARRAY_von_eintragen(t, c); }, "PROC_UT_Par_const_wert",
               "Wert fuer Konstante erwartet");
    case UT_Par_const_array_bis: {
      bool r = false;
      // The number branch is tried first and the constant-name branch second, on whatever item is
      // current by then. The message is given only when neither branch was taken.
      if (kNum.enthaelt(Code()) && z.CONST_ARRAY_bis_WERT_eintragen(Text(), Code())) {
        r = true;
        Inc_SI_ARR();
      }
      if (Code() == UT_Bezeichner_PAR && z.CONST_ARRAY_bis_CONST_eintragen(Text())) {
        r = true;
        Inc_SI_ARR();
      }
      if (!r) Melden_Aktion("PROC_UT_Par_const_array_bis", "Endwert fuer Konstanten-Array erwartet");
      return r;
    }
    case UT_Par_const_array_type:
      return G(kId, [&] { return z.CONST_ARRAY_Type_eintragen(t); }, "PROC_UT_Par_const_array_type",
               "Konstantentyp erwartet");
    case UT_Par_const_array_element:
      return G(kEle, [&] { return z.CONST_ARRAY_Element_eintragen(t, c); },
               "PROC_UT_Par_const_array_element", "Wert fuer ARRAY-Element erwartet");
    case UT_Par_const_array_end: z.CONST_ARRAY_Ende_eintragen(); return true;

    case UT_Par_zuw_Ziel: return Q(kId, [&] { return z.Zuweisung_Ziel_eintragen(t); });
    case UT_Par_zuw_Z_V_ARR_1D: return Q(kId, [&] { return z.Zuweisung_Ziel_VAR_ARRAY_eintragen(t); });
    case UT_Par_zuw_Z_V_ARR_POS_1D: z.Zuweisung_Ziel_VAR_ARRAY_POS_eintragen(); return true;
    case UT_Par_zuw_Z_V_ARR_2D:
      return Q(kId, [&] { return z.Zuweisung_Ziel_VAR_ARRAY_2D_eintragen(t); });
    case UT_Par_zuw_Z_V_ARR_POS_2D_01: z.Zuweisung_Ziel_VAR_ARRAY_POS_2D_01_eintragen(); return true;
    case UT_Par_zuw_Z_V_ARR_POS_2D_02: z.Zuweisung_Ziel_VAR_ARRAY_POS_2D_02_eintragen(); return true;

    case UT_Par_zuw_fak_VAR: return Q(kId, [&] { return z.Zuweisung_Quelle_VAR_eintragen(t); });
    case UT_Par_zuw_fak_CONST: return Q(kId, [&] { return z.Zuweisung_Quelle_CONST_eintragen(t); });
    case UT_Par_zuw_fak_CONRD: {
      bool negativ = false;
      // A minus counts as a sign only when the next item is a kNeg value; a minus before any other
      // item is left to the rest of the grammar. After the advance, the lambda reads Text() and
      // Code() again, because t and c still describe the "-".
      if (Code() == UT_Zei_MINUS && kNeg.enthaelt((*p_.si_)[p_.SI_ARR_PAR_zaehler + 1].SI_Unter_Typ)) {
        Inc_SI_ARR();
        negativ = true;
      }
      return Q(kNeg, [&] { return z.Zuweisung_Quelle_CONRD_eintragen(Text(), Code(), negativ); });
    }
    case UT_Par_zuw_fak_FKT: return Q(kId, [&] { return z.Zuweisung_Quelle_FKT_eintragen(t); });
    case UT_Par_zuw_fak_CON_ARR:
      return Q(kId, [&] { return z.Zuweisung_Quelle_CONST_ARRAY_eintragen(t); });
    case UT_Par_zuw_Q_V_ARR_1D:
      return Q(kId, [&] { return z.Zuweisung_Quelle_VAR_ARRAY_eintragen(t); });
    case UT_Par_zuw_Q_V_ARR_POS_1D: z.Zuweisung_Quelle_VAR_ARRAY_POS_eintragen(); return true;
    case UT_Par_zuw_Q_V_ARR_2D:
      return Q(kId, [&] { return z.Zuweisung_Quelle_VAR_ARRAY_2D_eintragen(t); });
    case UT_Par_zuw_Q_V_ARR_POS_2D_01: z.Zuweisung_Quelle_VAR_ARRAY_POS_2D_01_eintragen(); return true;
    case UT_Par_zuw_Q_V_ARR_POS_2D_02: z.Zuweisung_Quelle_VAR_ARRAY_POS_2D_02_eintragen(); return true;
    case UT_Par_zuw_operator: return Q(kOp, [&] { return z.Zuweisung_DZ_Operator_eintragen(c); });
    case UT_Par_zuw_abschl: z.Zuweisung_abschliessen(); return true;

    case UT_Par_zuw_fak_BYTETOWORD: return Q(kId, [&] { return z.Zuweisung_Quelle_B2W_eintragen(t); });
    case UT_Par_zuw_fak_HIGH: return Q(kId, [&] { return z.Zuweisung_Quelle_HIGH_eintragen(t); });
    case UT_Par_zuw_fak_LOW: return Q(kId, [&] { return z.Zuweisung_Quelle_LOW_eintragen(t); });
    // Both bit functions share one code-generator call; its flag is true for BITHIGH.
    case UT_Par_zuw_fak_BITHIGH:
    case UT_Par_zuw_fak_BITLOW:
      return Q(kId, [&] {
        return z.Zuweisung_Quelle_BITHIGH_eintragen(t, code == UT_Par_zuw_fak_BITHIGH);
      });
    case UT_Par_zuw_fak_B2C: return Q(kId, [&] { return z.Zuweisung_Quelle_B2C_eintragen(t); });
    case UT_Par_zuw_fak_C2B: return Q(kId, [&] { return z.Zuweisung_Quelle_C2B_eintragen(t); });
    case UT_Par_zuw_fak_LENGTH: return Q(kId, [&] { return z.Zuweisung_Quelle_LENGTH_eintragen(t); });
    // A byte access takes two actions: this one reads the position, and DWBYTE2 reads the
    // variable.
    case UT_Par_zuw_fak_DWBYTE1: return Byte_Position_lesen();
    case UT_Par_zuw_fak_DWBYTE2:
      return Q(kId, [&] { return z.Zuweisung_Quelle_DWBYTE_eintragen(p_.Byte_Nummer, t); });
    case UT_Par_zuw_fak_DWLOW: return Q(kId, [&] { return z.Zuweisung_Quelle_DWLOW_eintragen(t); });
    case UT_Par_zuw_fak_DWHIGH: return Q(kId, [&] { return z.Zuweisung_Quelle_DWHIGH_eintragen(t); });
    case UT_Par_zuw_fak_WORDTODW:
      return Q(kId, [&] { return z.Zuweisung_Quelle_WORDTODW_eintragen(t); });
    case UT_Par_zuw_fak_BYTETODW:
      return Q(kId, [&] { return z.Zuweisung_Quelle_BYTETODW_eintragen(t); });

    case UT_Par_proc_name_rd:
      return T(kId, [&] { return z.PROC_FUNC_name_eintragen(t, "P"); }, "PROC_UT_Par_proc_name_rd",
               "PROCEDURE-Name erwartet");
    case UT_Par_proc_par_name_rd:
      return G(kId, [&] { return z.PROC_FUNC_param_name_eintragen(t, "L"); },
               "PROC_UT_Par_proc_par_name_rd", "Parameter-Name erwartet");
    case UT_Par_proc_par_type_rd:
      return G(kId, [&] { return z.PROC_FUNC_param_type_eintragen(t); },
               "PROC_UT_Par_proc_par_type_rd", "Parameter-Typ erwartet");
    case UT_Par_proc_par_liste_rd:
      return G(kId, [&] { return z.PROC_FUNC_param_liste_eintragen(t, "L"); },
               "PROC_UT_Par_proc_par_name_rd", "Parameter-Name erwartet");
    case UT_Par_proc_name_cp:
    case UT_Par_func_name_cp:
      return G(kId, [&] { return z.PROC_FUNC_name_vergleichen(t); }, "PROC_UT_Par_proc_name_cp",
               "PROCEDURE-Name erwartet");
    case UT_Par_proc_lvar_name_rd:
      return Q(kId, [&] { return z.PROC_FUNC_param_name_eintragen(t, "D"); });
    case UT_Par_proc_lvar_liste_rd:
      return G(kId, [&] { return z.PROC_FUNC_param_liste_eintragen(t, "D"); },
               "PROC_UT_Par_proc_lvar_name_rd", "Name fuer lokale Variable erwartet");
    case UT_Par_proc_lvar_type_rd:
      return G(kId, [&] { return z.PROC_FUNC_param_type_eintragen(t); },
               "PROC_UT_Par_proc_lvar_name_rd", "Name fuer lokale Variable erwartet");
    case UT_Par_proc_call_name: return Q(kId, [&] { return z.PCALL_name_eintragen(t); });
    case UT_Par_proc_call_par:
    case UT_Par_proc_call_par_lst: {
      bool r = false;
      // A variable name is tried first, then a literal; when neither applies, the action fails
      // without a message.
      if (Code() == UT_Bezeichner_PAR && z.PCALL_var_parameter_eintragen(Text())) {
        r = true;
        Inc_SI_ARR();
      }
      if (kLit.enthaelt(Code()) && z.PCALL_const_parameter_eintragen(Text(), Code())) {
        r = true;
        Inc_SI_ARR();
      }
      return r;
    }
    // The letter passed tells the code generator whether a procedure or a function call is being
    // completed.
    case UT_Par_proc_call_exec: return z.PCALL_exec("P");
    case UT_Par_asm_start: return Asm_Start();
    case UT_Par_func_name_rd:
      return T(kId, [&] { return z.PROC_FUNC_name_eintragen(t, "F"); }, "PROC_UT_Par_func_name_rd",
               "Name der FUNCTION erwartet");
    case UT_Par_func_result_type_rd:
      return T(kId, [&] { return z.FUNCTION_result_type_eintragen(t); },
               "PROC_UT_Par_func_result_type_rd", "Typ-Name fuer Funktionswert erwartet");
    case UT_Par_func_result_rd:
      // The identifier is consumed even when the code generator refuses it, and the result is
      // passed on.
      if (c == UT_Bezeichner_PAR) {
        const bool r = z.FUNCTION_result_var_const_eintragen(t);
        Inc_SI_ARR();
        return r;
      }
      if (kLit.enthaelt(c)) return Q(kLit, [&] { return z.FUNCTION_result_const_eintragen(t, c); });
      Melden_Aktion("PROC_UT_Par_func_result_rd", "RETURN Wert oder Variable erwartet");
      return false;
    case UT_Par_func_end: return z.FUNCTION_beenden();
    case UT_Par_func_call_exec: return z.PCALL_exec("F");

    case UT_Par_ftd_ziel: z.FTD_Ziel_uebernehmen(); return true;
    case UT_Par_ftd_vergl: z.FTD_Vergleich_uebernehmen(); return true;
    case UT_Par_ftd_loop: z.FTD_Abschluss_der_Schleife(); return true;
    case UT_Par_ftd_to: z.FTD_TO_setzen(); return true;
    case UT_Par_ftd_downto: z.FTD_DOWNTO_setzen(); return true;
    case UT_Par_loop_start: z.loop_start(); return true;
    case UT_Par_loop_end: z.loop_end(); return true;
    case UT_Par_if_then_init: z.if_then_init(); return true;
    case UT_Par_if_then_start: z.if_then_start(); return true;
    case UT_Par_if_then_else: z.if_then_else(); return true;
    case UT_Par_if_then_end: z.if_then_end(); return true;

    case UT_Par_inc:
      return T(kId, [&] { return z.INC_var_lesen(t); }, "PROC_UT_Par_inc", "Variable fuer INC erwartet");
    case UT_Par_dec:
      return T(kId, [&] { return z.DEC_var_lesen(t); }, "PROC_UT_Par_inc", "Variable fuer DEC erwartet");
    case UT_Par_shl:
      return T(kId, [&] { return z.SHL_var_lesen(t); }, "PROC_UT_Par_inc", "Variable fuer SHL erwartet");
    case UT_Par_shr:
      return T(kId, [&] { return z.SHR_var_lesen(t); }, "PROC_UT_Par_inc", "Variable fuer SHR erwartet");
    case UT_Par_nop: z.nop(); return true;
    case UT_Par_setbit:
      return T(kId, [&] { return z.SETBIT_var_lesen(t); }, "PROC_UT_Par_setbit",
               "Variable fuer SetBit erwartet");
    case UT_Par_clearbit:
      return T(kId, [&] { return z.CLEARBIT_var_lesen(t); }, "PROC_UT_Par_clearbit",
               "Variable fuer ClearBit erwartet");
    case UT_Par_while_init: z.while_init(); return true;
    case UT_Par_while_start: z.while_start(); return true;
    case UT_Par_while_end: z.while_end(); return true;

    case UT_Par_case_var:
      return T(kId, [&] { return z.CASE_var_lesen(t); }, "PROC_UT_Par_case_var",
               "Variable fuer CASE-Anweisung erwartet");
    case UT_Par_case_element:
    case UT_Par_case_ele_ber:
    case UT_Par_case_ele_lis: {
      // The three label actions share one body; only the letter passed on differs.
      const std::string_view art =
          code == UT_Par_case_element ? "E" : (code == UT_Par_case_ele_ber ? "B" : "L");
      // A literal label takes the constant path; any other item must be an identifier, or the
      // action fails quietly.
      if (kCas.enthaelt(c)) return Q(kCas, [&] { return z.CASE_Element_CONST_lesen(art, t, c); });
      return Q(kId, [&] { return z.CASE_Element_CONST_NAME_lesen(art, t); });
    }
    case UT_Par_case_ele_ein: z.case_ele_ein(); return true;
    case UT_Par_case_ele_lis_end: z.case_ele_lis_end(); return true;
    case UT_Par_case_else: z.case_else(); return true;
    case UT_Par_case_end: z.case_end(); return true;

    case UT_Par_isr_name_rd:
      return T(kId, [&] { return z.ISR_NAME_RD(t); }, "PROC_UT_Par_isr_name_rd", "Name fuer ISR erwartet");
    case UT_Par_isr_name_cp:
      return T(kId, [&] { return z.ISR_NAME_CP(t); }, "PROC_UT_Par_isr_name_cp", "Name fuer ISR erwartet");
    case UT_Par_EnableInts: z.EnableInts(); return true;
    case UT_Par_DisableInts: z.DisableInts(); return true;
    case UT_Par_isrl_nr:
      return G(kDec, [&] { return z.ISR_LISTE_NR(t); }, "PROC_UT_Par_ISR_LISTE_NR",
               "ISR-Nummer fuer ISR-Liste erwartet");
    case UT_Par_isrl_org:
      // The three list fields are string literals; the letter passed selects which field is
      // filled.
      return T(kStr, [&] { return z.ISR_LISTE_PAR("O", t); }, "PROC_UT_Par_ISR_LISTE_ORG",
               "ORG-Name fuer ISR-Liste erwartet");
    case UT_Par_isrl_isr:
      return T(kStr, [&] { return z.ISR_LISTE_PAR("I", t); }, "PROC_UT_Par_ISR_LISTE_ISR",
               "ISR-Name fuer ISR-Liste erwartet");
    case UT_Par_isrl_bez:
      return T(kStr, [&] { return z.ISR_LISTE_PAR("B", t); }, "PROC_UT_Par_ISR_LISTE_BEZ",
               "Bezeichnung fuer ISR-Liste erwartet");
    default:
      // A code that Ist_Aktion accepts but that has no case here is reported like an unknown
      // element.
      Melden(kModul, "UnterTyp:" + UT_To_String(code) + " nicht gefunden");
      return false;
  }
}

void Parser_class::Parser_starten(const SI_ARR_class& SI_ARR, int32_t scan_zaehler,
                                  ZWC_Schnittstelle& zwc, const Offener_Kommentar* kommentar) {
  // Only pointers are kept, so the items, the code generator and the comment record must outlive
  // the run; kommentar_ is cleared again at the end.
  si_ = &SI_ARR;
  scan_zaehler_ = scan_zaehler;
  zwc_ = &zwc;
  kommentar_ = kommentar;
  // The per-run counters are reset so that a second compile starts at 0 % and byte position 0.
  Letztes_Prozent = 0;
  Byte_Nummer = 0;
  const Compiler_Einstellungen& e = host_.Einstellungen();
  const std::filesystem::path par = Begleitdatei(e, ".par");
  trace_aktiv_ = e.TRC_Datei_erzeugen;
  trace_puffer_.clear();
  trace_abgeschnitten_.clear();
  trace_.reset();
  if (trace_aktiv_) {
    trace_ = std::make_unique<plattform::Ausgabedatei>(par);
    // A trace file that cannot be opened is counted and reported through the host, and the parse
    // runs without a trace.
    if (!trace_->offen()) {
      trace_aktiv_ = false;
      host_.Begleitdatei_nicht_geschrieben(par, trace_->fehlernummer());
    }
  }

  host_.Zeile_hinzufuegen("Parser wurde gestartet ...");
  host_.Zeile_hinzufuegen("Parserlauf :");
  // Items are counted from 1, and the parse starts at grammar row 1 with depth 1.
  SI_ARR_PAR_zaehler = 1;

  Regel_Interpreter interpreter(*this);
  const bool ok = interpreter.Abarbeitung_des_Regelwerkes(1, 1);
  if (!fehler_.Fehler_vorhanden && !ok) {
    // A failed parse that recorded no message gets a general one with file 0, so the error display
    // shows no source line for it.
    fehler_.Fehler_eintragen(std::string(kModul), "Parserlauf war nicht erfolgreich", 0, 1, 1);
  }

  if (trace_ && trace_->offen()) {
    // After a cut the buffer is already empty, so only the closing of the file remains to be done.
    trace_->schreiben(trace_puffer_);
    if (!trace_->abschliessen()) host_.Begleitdatei_nicht_geschrieben(par, trace_->fehlernummer());
  }
  trace_.reset();
  // A cut trace is also named in the message list, with the position where it stopped.
  if (!trace_abgeschnitten_.empty()) {
    host_.Zeile_hinzufuegen("*** Das Parser-Protokoll (.par) wurde bei " + trace_abgeschnitten_ +
                            " abgeschnitten: es darf hoechstens " + std::to_string(TRC_Grenze_Bytes) +
                            " Bytes gross werden ***");
  }
  trace_puffer_.clear();
  // shrink_to_fit releases the buffer's memory, which can reach about the 1 MiB write size.
  trace_puffer_.shrink_to_fit();
  trace_aktiv_ = false;
  kommentar_ = nullptr;
  // When no trace was asked for, any ".par" file left from an earlier run is deleted.
  if (!e.TRC_Datei_erzeugen) plattform::Datei_loeschen(par);
}

}  // namespace tivora
