/*
 * Keeps the tables of the intermediate code and the counters that index them. The symbol table
 * stores entries by 1-based index and also indexes them by name. kopf_ holds the highest index for
 * each name, and vorher_ links each index to the next lower one with the same name, so a look-up
 * walks that chain downward and the newest declaration wins. Counters of growing tables point at
 * the next slot to fill, while nesting counters point at the last slot used. Overflows and failed
 * look-ups are reported through melden at the parser's current item, and index 0 is the not-found
 * result.
 */
#include "compiler/codegen/zwc_tabellen.h"

#include <algorithm>

#include "compiler/frontend/fehler.h"
#include "compiler/frontend/parser.h"
#include "platform/zeichen.h"

namespace tivora {

namespace {

using plattform::Grossbuchstaben;

std::string Zahl(int32_t n) { return std::to_string(n); }

}  // namespace

// ---------------------------------------------------------------------------
// Register names

Register_Name& Register_Name::operator=(std::string_view t) {
  // Names longer than MAX_LAENGE are cut to that length; n_ holds the kept length.
  n_ = static_cast<uint8_t>(std::min(t.size(), MAX_LAENGE));
  // Zeroing first removes the tail of a longer previous name, because only n_ bytes are copied.
  z_ = {};
  std::copy_n(t.data(), n_, z_.data());
  return *this;
}

// ---------------------------------------------------------------------------
// Symbol table with its name index

void Namens_Tabelle::aufnehmen(int32_t i, std::string_view name) {
  // vorher_ grows on demand, and new slots hold 0, the end-of-chain mark.
  if (vorher_.size() <= static_cast<std::size_t>(i)) vorher_.resize(static_cast<std::size_t>(i) + 1, 0);
  // A name seen for the first time gets i as its head and a chain of one entry.
  auto [it, neu] = kopf_.try_emplace(std::string(name), i);
  if (neu) {
    vorher_[i] = 0;
    return;
  }
  // Keep the chain in descending order; new names usually come on top.
  if (i > it->second) {
    // An index above the head becomes the new head. For example, with head 5, adding 8 gives kopf_
    // 8 and vorher_[8] = 5.
    vorher_[i] = it->second;
    it->second = i;
    return;
  }
  // Walks down to the last link above i and splices i in after it. For example, chain 9, 5, 2 with
  // i = 7 stops at p = 9 and gives 9, 7, 5, 2.
  int32_t p = it->second;
  while (vorher_[p] > i) p = vorher_[p];
  vorher_[i] = vorher_[p];
  vorher_[p] = i;
}

// Unlinks index i from the chain of name. An unknown name, or an i that is not in the chain,
// leaves everything as it was.
void Namens_Tabelle::entfernen(int32_t i, std::string_view name) {
  const auto it = kopf_.find(name);
  if (it == kopf_.end()) return;
  // Removing the head either promotes the next lower index or, when none is left, drops the name
  // from kopf_.
  if (it->second == i) {
    if (vorher_[i] == 0) {
      kopf_.erase(it);
    } else {
      it->second = vorher_[i];
    }
  } else {
    // Finds the link that points at i and bridges it to the entry below i.
    int32_t p = it->second;
    while (p != 0 && vorher_[p] != i) p = vorher_[p];
    if (p != 0) vorher_[p] = vorher_[i];
  }
  // Clears i's own link so that a later aufnehmen starts from a clean slot.
  vorher_[i] = 0;
}

// Keeps the name index in step with the stored name. When schreiben returns null, false is
// returned and nothing is changed.
bool Namens_Tabelle::Name_setzen(int32_t i, std::string_view name) {
  NT_REC* e = eintraege_.schreiben(i);
  if (e == nullptr) return false;
  // Setting the same name again leaves the chain untouched.
  if (e->Name == name) return true;
  // entfernen must run before assign because it looks up the chain by the old name. An empty name
  // was never indexed and needs no removal.
  if (!e->Name.empty()) entfernen(i, e->Name);
  e->Name.assign(name);
  // Empty names stay out of kopf_; letzter_Treffer finds them by scanning instead.
  if (!name.empty()) aufnehmen(i, name);
  return true;
}

// This setter and the ones that follow each write one field, and return false only when schreiben
// gives no entry.
bool Namens_Tabelle::Wert_setzen(int32_t i, std::string_view wert) {
  NT_REC* e = eintraege_.schreiben(i);
  if (e == nullptr) return false;
  e->Wert.assign(wert);
  return true;
}

bool Namens_Tabelle::String_Laenge_setzen(int32_t i, int32_t laenge) {
  NT_REC* e = eintraege_.schreiben(i);
  if (e == nullptr) return false;
  e->String_Laenge = laenge;
  return true;
}

bool Namens_Tabelle::ASM_type_setzen(int32_t i, int32_t typ) {
  NT_REC* e = eintraege_.schreiben(i);
  if (e == nullptr) return false;
  e->ASM_type = typ;
  return true;
}

bool Namens_Tabelle::ANW_Type_setzen(int32_t i, ANW_Art art) {
  NT_REC* e = eintraege_.schreiben(i);
  if (e == nullptr) return false;
  e->ANW_Type = art;
  return true;
}

bool Namens_Tabelle::Datenadresse_setzen(int32_t i, int32_t adresse, bool io_name) {
  NT_REC* e = eintraege_.schreiben(i);
  if (e == nullptr) return false;
  e->Datenadresse = adresse;
  e->IO_Name = io_name;
  return true;
}

// The name goes through Name_setzen so that kopf_ and vorher_ follow the new name; the other
// fields are then copied one by one.
bool Namens_Tabelle::Eintrag_setzen(int32_t i, const NT_REC& r) {
  if (!Name_setzen(i, r.Name)) return false;
  NT_REC* e = eintraege_.schreiben(i);
  e->Wert = r.Wert;
  e->String_Laenge = r.String_Laenge;
  e->ASM_type = r.ASM_type;
  e->ANW_Type = r.ANW_Type;
  e->Datenadresse = r.Datenadresse;
  e->IO_Name = r.IO_Name;
  return true;
}

bool Namens_Tabelle::Eintrag_leeren(int32_t i) {
  // Valid indices run from 1 to Kapazitaet; anything outside that range is refused.
  if (i < 1 || i > Kapazitaet) return false;
  if (i > eintraege_.belegt()) return true;  // never written: clear already
  // Writing a default record also takes the old name out of the index.
  return Eintrag_setzen(i, NT_REC{});
}

// Returns the highest index not above bis whose name matches and, when art is not 0, whose
// ANW_Type equals art. A result of 0 means no match.
int32_t Namens_Tabelle::letzter_Treffer(std::string_view name, int32_t bis, char art) const {
  // bis is clamped to Kapazitaet, so a larger counter is read as the last slot.
  bis = std::min(bis, Kapazitaet);
  if (bis < 1) return 0;
  const auto passt = [&](int32_t i) { return art == 0 || eintraege_[i].ANW_Type == art; };
  if (name.empty()) {
    // Empty names are not indexed: every cleared entry has one.
    if (bis > eintraege_.belegt() && (art == 0 || art == ANW_frei)) return bis;
    for (int32_t i = std::min(bis, eintraege_.belegt()); i >= 1; --i) {
      if (eintraege_[i].Name.empty() && passt(i)) return i;
    }
    return 0;
  }
  const auto it = kopf_.find(name);
  if (it == kopf_.end()) return 0;
  // The chain is in descending order, so the first index within bis that passes the kind test is
  // the highest. For example, chain 9, 7, 5 with bis 8 gives 7, or 5 if entry 7 has another kind.
  for (int32_t p = it->second; p != 0; p = vorher_[p]) {
    if (p <= bis && passt(p)) return p;
  }
  return 0;
}

void Namens_Tabelle::leeren() {
  // All three are cleared together; clearing only the entries would leave kopf_ pointing at empty
  // slots.
  eintraege_.leeren();
  kopf_.clear();
  vorher_.clear();
}

// ---------------------------------------------------------------------------
// Object, reset

ZWC_Tabellen::ZWC_Tabellen(Fehler_class& fehler, const Parser_class& parser)
    : fehler_(fehler), parser_(parser) {
  ZWC_Tabellen_ruecksetzen();
}

void ZWC_Tabellen::ZWC_Tabellen_ruecksetzen() {
  NAME_TAB.leeren();
  // The NAME_TAB, PROC_LISTE and STM_TAB counters name the next slot to fill and start at 1. The
  // nesting and list counters below name the last slot in use and start at 0.
  NAME_TAB_counter = 1;
  PROC_LISTE.leeren();
  PROC_LISTE_counter = 1;
  STM_TAB.leeren();
  STM_TAB_counter = 1;
  FTD_LIS_REC.leeren();
  FTD_LISTE_counter = 0;
  CONST_ARRAY_LIS.leeren();
  CONST_ARRAY_counter = 0;
  CONST_TERM_LIS.leeren();
  CONST_TERM_counter = 0;
  VAR_ARRAY_LIS.leeren();
  VAR_ARRAY_counter = 0;
  BIT_LIS_REC.leeren();
  BIT_LIS_counter = 0;
  IF_THEN_LIS_REC.leeren();
  IF_THEN_LIS_counter = 0;
  WHILE_LIS_REC.leeren();
  WHILE_LIS_counter = 0;
  CASE_LIS_REC.leeren();
  CASE_LIS_counter = 0;
  // Pops every assignment level, which leaves ZUW_LIS.LISTcounter at 0.
  Ruecksetzen_aller_Zuweisungen();
  CONST_STRING_Liste = {};
  ISR_LISTE.Eintrag.leeren();
  ISR_LISTE.max_anzahl = 1;
  ISR_LISTE.akt_Eintrag = 1;
  ISR_LISTE.Tabelle_benutzt = false;
  Listen_Modus = false;
  Listen_Anfang = 0;
  naechstes_Register_Index = 1;
  akt_CALL_ruecksetzen();
  // The first label is numbered 1, because Marke_erzeugen increments before use.
  Marken_zaehler = 0;
}

// The qualified name selects the type rather than the member of the same name, and a default
// record is assigned.
void ZWC_Tabellen::akt_CALL_ruecksetzen() { akt_CALL_REC = ::tivora::akt_CALL_REC{}; }

void ZWC_Tabellen::Ruecksetzen_Zuweisung() {
  // A counter of 0 means no level is open. The error is reported, and the counter is not lowered
  // below 0.
  if (ZUW_LIS.LISTcounter <= 0) {
    melden("Ruecksetzen_Zuweisung", "der ZUW_LIS.LISTcounter ist kleiner 0 (keine Zuweisungsebene)");
    return;
  }
  // The level is cleared, but its factor list keeps its storage for the next
  // expression on this level.
  if (ZUW_REC* z = ZUW_LIS.LISTcounter <= ZUW_LIS.belegt() ? ZUW_LIS.schreiben(ZUW_LIS.LISTcounter) : nullptr) {
    auto quelle = std::move(z->Quelle);
    quelle.leeren();
    *z = ZUW_REC{};
    z->Quelle = std::move(quelle);
  }
  // The level is popped whether or not its slot was ever written.
  --ZUW_LIS.LISTcounter;
}

void ZWC_Tabellen::Ruecksetzen_aller_Zuweisungen() {
  // Starting from the top, LEN_ZUW_LIS pops clear every level down to 0, so no underflow message
  // is raised.
  ZUW_LIS.LISTcounter = LEN_ZUW_LIS;
  for (int32_t i = 0; i < LEN_ZUW_LIS; ++i) Ruecksetzen_Zuweisung();
}

// ---------------------------------------------------------------------------
// Counters

namespace {
constexpr std::string_view kMaximal = "Es duerfen nur maximal ";
}

void ZWC_Tabellen::melden(std::string_view prozedur, std::string_view text) const {
  // Error paths read ZwischenCode/ followed by the name of the reporting procedure.
  std::string pfad = "ZwischenCode/";
  pfad += prozedur;
  Fehler_an_Position_melden(pfad, text);
}

void ZWC_Tabellen::Fehler_an_Position_melden(std::string_view pfad, std::string_view text) const {
  // The position reported is that of the item the parser is at when the error is found.
  const SI_REC& item = parser_.Aktuelles_Item();
  fehler_.Fehler_eintragen(pfad, text, item.DATEI, item.ZEILE, item.SPALTE);
}

bool ZWC_Tabellen::Inc_STM_TAB_counter() {
  // The check comes before the increment, so the counter can reach LEN_STM_LISTE + 1. For example,
  // with 100 slots, 100 becomes 101 and only the next call fails.
  if (STM_TAB_counter > LEN_STM_LISTE) {
    melden("Inc_STM_TAB_counter", std::string(kMaximal) + Zahl(LEN_STM_LISTE) +
                                      " Statements deklariert werden (siehe CompilerDeklarationen "
                                      "LEN_STM_LISTE)");
    return false;
  }
  ++STM_TAB_counter;
  return true;
}

bool ZWC_Tabellen::NAME_TAB_Platz_pruefen() {
  if (NAME_TAB_counter <= LEN_NAME_TAB) return true;
  // The message uses the name of the incrementing procedure, even when only the check was called.
  melden("Inc_NAME_TAB_counter", std::string(kMaximal) + Zahl(LEN_NAME_TAB) +
                                     " Namen deklariert werden (jetzt sind es " +
                                     Zahl(NAME_TAB_counter) + ")");
  return false;
}

bool ZWC_Tabellen::Inc_NAME_TAB_counter() {
  if (!NAME_TAB_Platz_pruefen()) return false;
  ++NAME_TAB_counter;
  return true;
}

bool ZWC_Tabellen::PROC_LISTE_Platz_pruefen() {
  if (PROC_LISTE_counter <= LEN_PROC_LISTE) return true;
  melden("Inc_PROC_LISTE_counter", std::string(kMaximal) + Zahl(LEN_PROC_LISTE) +
                                       " Prozeduren und Funktionen deklariert werden (jetzt sind es " +
                                       Zahl(PROC_LISTE_counter) + ")");
  return false;
}

bool ZWC_Tabellen::Inc_PROC_LISTE_counter() {
  if (!PROC_LISTE_Platz_pruefen()) return false;
  ++PROC_LISTE_counter;
  return true;
}

bool ZWC_Tabellen::akt_CALL_Platz_pruefen() {
  if (akt_CALL_REC.Parameter_counter <= LEN_PARAMETER) return true;
  // Reported under the argument procedure, for constant arguments as well.
  melden("PCALL_var_parameter_eintragen",
         "es duerfen nur maximal " + Zahl(LEN_PARAMETER) + " Parameter uebergeben werden");
  return false;
}

bool ZWC_Tabellen::Inc_akt_CALL_counter() {
  if (!akt_CALL_Platz_pruefen()) return false;
  ++akt_CALL_REC.Parameter_counter;
  return true;
}

namespace {
// Advances a counter that names the last entry in use, up to the capacity.
bool Belegt_weiterzaehlen(int32_t& counter, int32_t kapazitaet) {
  // Stops at the capacity. For example, with 8 slots a counter of 8 stays at 8 and false is
  // returned, so the caller reports the overflow.
  if (counter >= kapazitaet) return false;
  ++counter;
  return true;
}
}  // namespace

bool ZWC_Tabellen::Inc_FTD_LISTE_counter() {
  if (Belegt_weiterzaehlen(FTD_LISTE_counter, LEN_SCHACHTELUNG)) return true;
  melden("Inc_FTD_LISTE_counter", std::string(kMaximal) + Zahl(LEN_SCHACHTELUNG) +
                                      " FOR-TO-DO-Schleifen ineinander aufgerufen werden");
  return false;
}

bool ZWC_Tabellen::Inc_IF_THEN_LIS_counter() {
  if (Belegt_weiterzaehlen(IF_THEN_LIS_counter, LEN_SCHACHTELUNG)) return true;
  melden("Inc_IF_THEN_LIS_counter", std::string(kMaximal) + Zahl(LEN_SCHACHTELUNG) +
                                        " IF-THEN-Schleifen ineinander aufgerufen werden");
  return false;
}

bool ZWC_Tabellen::Inc_WHILE_LIS_counter() {
  if (Belegt_weiterzaehlen(WHILE_LIS_counter, LEN_SCHACHTELUNG)) return true;
  melden("Inc_WHILE_LIS_counter", std::string(kMaximal) + Zahl(LEN_SCHACHTELUNG) +
                                      " WHILE-Schleifen ineinander aufgerufen werden");
  return false;
}

bool ZWC_Tabellen::Inc_CASE_LIS_counter() {
  if (Belegt_weiterzaehlen(CASE_LIS_counter, LEN_SCHACHTELUNG)) return true;
  melden("Inc_CASE_LIS_counter", std::string(kMaximal) + Zahl(LEN_SCHACHTELUNG) +
                                     " CASE-Schleifen ineinander aufgerufen werden");
  return false;
}

bool ZWC_Tabellen::Inc_ZUW_Quelle_counter() {
  // Works on the current assignment level; when ZUW_akt gives none, false is returned without a
  // message from this method.
  ZUW_REC* z = ZUW_akt();
  if (z == nullptr) return false;
  if (Belegt_weiterzaehlen(z->Quelle_counter, LEN_ZUW_QUELLE)) return true;
  melden("Inc_ZUW_Quelle_counter", std::string(kMaximal) + Zahl(LEN_ZUW_QUELLE) +
                                       " Werte in einer Berechnung genutzt werden");
  return false;
}

bool ZWC_Tabellen::Inc_ZUW_LIS_LISTcounter() {
  if (Belegt_weiterzaehlen(ZUW_LIS.LISTcounter, LEN_ZUW_LIS)) return true;
  melden("Inc_ZUW_LIS_LISTcounter",
         std::string(kMaximal) + Zahl(LEN_ZUW_LIS) + " Berechnungsebenen genutzt werden");
  return false;
}

bool ZWC_Tabellen::Inc_CONST_ARRAY_counter() {
  if (Belegt_weiterzaehlen(CONST_ARRAY_counter, LEN_CONST_ARRAY_LIS)) return true;
  melden("Inc_CONST_ARRAY_counter", std::string(kMaximal) + Zahl(LEN_CONST_ARRAY_LIS) +
                                        " Konstanten-Arrays in einer Berechnung genutzt werden");
  return false;
}

bool ZWC_Tabellen::Inc_CONST_TERM_counter() {
  if (Belegt_weiterzaehlen(CONST_TERM_counter, LEN_CONST_TERM_LIS)) return true;
  melden("Inc_CONST_TERM_counter",
         std::string(kMaximal) + Zahl(LEN_CONST_TERM_LIS) +
             " Term-Elemente fuer die Berechnung einer Konstante genutzt werden");
  return false;
}

bool ZWC_Tabellen::Inc_VAR_ARRAY_counter() {
  if (Belegt_weiterzaehlen(VAR_ARRAY_counter, LEN_VAR_ARRAY_LIS)) return true;
  // The text names constant arrays, as it always has.
  melden("Inc_VAR_ARRAY_counter", std::string(kMaximal) + Zahl(LEN_VAR_ARRAY_LIS) +
                                      " Konstanten-Arrays in einer Berechnung genutzt werden");
  return false;
}

bool ZWC_Tabellen::Inc_BIT_LIS_counter() {
  if (Belegt_weiterzaehlen(BIT_LIS_counter, LEN_BIT_LIS)) return true;
  melden("Inc_BIT_LIS_counter",
         std::string(kMaximal) + Zahl(LEN_BIT_LIS) + " Bit-Variablen genutzt werden");
  return false;
}

bool ZWC_Tabellen::STM_anhaengen(int32_t art, std::string_view s1, std::string_view s2,
                                 std::string_view s3) {
  // The slot at the current counter is written first, and then the counter advances.
  STM_REC* s = STM_TAB.schreiben(STM_TAB_counter);
  if (s != nullptr) {
    s->Statement_Art = art;
    s->S1.assign(s1);
    s->S2.assign(s2);
    s->S3.assign(s3);
  }
  // Inc_STM_TAB_counter runs first in the &&, so the counter advances, or the overflow is
  // reported, even when schreiben gave no slot.
  return Inc_STM_TAB_counter() && s != nullptr;
}

// Same as STM_anhaengen, except that the first text is moved in instead of copied.
bool ZWC_Tabellen::STM_anhaengen_Kommentar_uebernehmen(int32_t art, std::string&& s1, std::string_view s2,
                                                       std::string_view s3) {
  STM_REC* s = STM_TAB.schreiben(STM_TAB_counter);
  if (s != nullptr) {
    s->Statement_Art = art;
    s->S1 = std::move(s1);
    s->S2.assign(s2);
    s->S3.assign(s3);
  }
  return Inc_STM_TAB_counter() && s != nullptr;
}

// ---------------------------------------------------------------------------
// Labels and type names

std::string ZWC_Tabellen::Marke_erzeugen(std::string_view tag) {
  // A label is M_, then the tag, then _0, then the counter. For example, tag IF with counter 2
  // gives M_IF_02, and with counter 12 gives M_IF_012.
  ++Marken_zaehler;
  std::string m = "M_";
  m += tag;
  m += "_0";
  m += Zahl(Marken_zaehler);
  return m;
}

int32_t ZWC_Tabellen::TYPE_NAME_IN_TYPE(std::string_view name) {
  // Matching ignores case. Every entry is checked, so of two entries with the same name the later
  // one decides.
  const std::string gross = Grossbuchstaben(name);
  int32_t typ = 0;
  for (int32_t i = 1; i <= LEN_TYPNAMEN_TABELLE; ++i) {
    if (Grossbuchstaben(Typnamen_Tabelle[i].Name) == gross) typ = Typnamen_Tabelle[i].Typ;
  }
  // Type 0 means the name is unknown, and it is reported.
  if (typ == 0) melden("TYPE_NAME_IN_TYPE", "der Name des Typs (" + gross + ") ist nicht bekannt");
  return typ;
}

std::string ZWC_Tabellen::TYPE_IN_TYPENAME(int32_t typ) const {
  std::string name;
  // Reverse look-up: the last entry with this type supplies the name, in the case it was stored
  // with.
  for (int32_t i = 1; i <= LEN_TYPNAMEN_TABELLE; ++i) {
    if (Typnamen_Tabelle[i].Typ == typ) name = Typnamen_Tabelle[i].Name;
  }
  if (name.empty()) melden("TYPE_IN_TYPENAME", "der Name des Typs ist nicht bekannt");
  return name;
}

// ---------------------------------------------------------------------------
// Look-ups

bool ZWC_Tabellen::NAME_vorhanden(std::string_view name) const {
  // NAME_TAB_counter is the next slot to fill, so an entry being written at that slot is found
  // too.
  return NAME_TAB.letzter_Treffer(name, NAME_TAB_counter) != 0;
}

bool ZWC_Tabellen::NAME_mit_ANW_vorhanden(std::string_view name, ANW_Art art) const {
  return NAME_TAB.letzter_Treffer(name, NAME_TAB_counter, art) != 0;
}

int32_t ZWC_Tabellen::NAME_Typ_mit_ANW_lesen(std::string_view name, ANW_Art art) const {
  // Index 0 reads as the cleared entry, whose type is 0.
  return NAME_TAB[NAME_TAB.letzter_Treffer(name, NAME_TAB_counter, art)].ASM_type;
}

bool ZWC_Tabellen::NAME_ANW_und_Typ_lesen(std::string_view name, ANW_Art& art, int32_t& typ) const {
  // art and typ are written only when the name is found.
  const int32_t i = NAME_TAB.letzter_Treffer(name, NAME_TAB_counter);
  if (i == 0) return false;
  art = NAME_TAB[i].ANW_Type;
  typ = NAME_TAB[i].ASM_type;
  return true;
}

int32_t ZWC_Tabellen::NAME_in_NAME_TAB_suchen(std::string_view name) {
  const int32_t i = NAME_TAB.letzter_Treffer(name, NAME_TAB_counter);
  if (i == 0) {
    melden("NAME_in_NAME_TAB_suchen", "Der Name <" + std::string(name) + "> wurde nicht gefunden");
  }
  return i;
}

std::string ZWC_Tabellen::CONST_NAME_TO_WERT(std::string_view name) {
  // Reads the newest constant of that name. Index 0 gives an empty value, so a missing constant
  // and a constant stored without a value are reported alike.
  const std::string wert = NAME_TAB[NAME_TAB.letzter_Treffer(name, NAME_TAB_counter, ANW_Konstante)].Wert;
  if (wert.empty()) {
    melden("CONST_NAME_TO_WERT", "Die Konstante <" + std::string(name) + "> wurde nicht gefunden");
  }
  return wert;
}

int32_t ZWC_Tabellen::Name_in_PROC_LIS_suchen(std::string_view name) {
  // A counter of 1 means no procedure has been completed yet.
  if (PROC_LISTE_counter <= 1) {
    melden("Name_in_PROC_LIS_suchen", "Es wurden noch keine Prozeduren definiert");
    return 0;
  }
  // Only the completed entries; the one at the counter is still being built.
  for (int32_t i = std::min(PROC_LISTE_counter - 1, LEN_PROC_LISTE); i >= 1; --i) {
    if (PROC_LISTE[i].Name == name) return i;
  }
  melden("Name_in_PROC_LIS_suchen", "Die Prozedur <" + std::string(name) + "> wurde nicht gefunden");
  return 0;
}

int32_t ZWC_Tabellen::Name_in_CONST_ARRAY_LIS_suchen(std::string_view name) {
  if (CONST_ARRAY_counter <= 0) {
    melden("Name_in_CONST_ARRAY_LIS_suchen", "Es wurden noch kein Konstanten-ARRAY definiert");
    return 0;
  }
  // Searches from the newest array downward, so the later of two equal names is found.
  for (int32_t i = std::min(CONST_ARRAY_counter, LEN_CONST_ARRAY_LIS); i >= 1; --i) {
    if (CONST_ARRAY_LIS[i].Name == name) return i;
  }
  melden("Name_in_CONST_ARRAY_LIS_suchen",
         "Das Konstanten-ARRAY <" + std::string(name) + "> wurde nicht gefunden");
  return 0;
}

int32_t ZWC_Tabellen::Name_in_VAR_ARRAY_LIS_suchen(std::string_view name) {
  if (VAR_ARRAY_counter <= 0) {
    melden("Name_in_VAR_ARRAY_LIS_suchen", "Es wurden noch kein Variablen-ARRAY definiert");
    return 0;
  }
  for (int32_t i = std::min(VAR_ARRAY_counter, LEN_VAR_ARRAY_LIS); i >= 1; --i) {
    if (VAR_ARRAY_LIS[i].Name == name) return i;
  }
  melden("Name_in_VAR_ARRAY_LIS_suchen",
         "Das Variablen-ARRAY <" + std::string(name) + "> wurde nicht gefunden");
  return 0;
}

int32_t ZWC_Tabellen::BIT_LIS_suchen(std::string_view name) {
  // With no bit variables the loop does not run, and the name is reported as not found.
  for (int32_t i = std::min(BIT_LIS_counter, LEN_BIT_LIS); i >= 1; --i) {
    if (BIT_LIS_REC[i].Name == name) return i;
  }
  melden("BIT_LIS_suchen", "Die BIT-Variable <" + std::string(name) + "> konnte nicht gefunden werden");
  return 0;
}

int32_t ZWC_Tabellen::lokalen_Parameter_suchen(std::string_view name) {
  // The procedure being compiled, up to and including the slot being filled.
  const PROC_REC& p = PROC_akt_lesen();
  for (int32_t i = std::min(p.naechster_Parameter, LEN_PARAMETER); i >= 1; --i) {
    if (p.Parameter[i].Name == name) return i;
  }
  melden("lokalen_Parameter_suchen", "Der Parameter " + std::string(name) + " konnte nicht gefunden werden");
  return 0;
}

std::string ZWC_Tabellen::BIT_TO_BITMaske(int32_t bit) {
  // Only bits 0 to 7 of a byte are valid; any other value is reported and gives an empty string.
  if (bit < 0 || bit > 7) {
    melden("BIT_TO_BITMaske", "Der Bit-Wert muss zwischen 0 und 7 liegen (" + Zahl(bit) + ")");
    return {};
  }
  std::string maske = "0b00000000";
  // The two-character prefix puts bit 7 at index 2 and bit 0 at index 9. For example, bit 3 sets
  // index 6, giving 0b00001000.
  maske[static_cast<std::size_t>(9 - bit)] = '1';
  return maske;
}

}  // namespace tivora
