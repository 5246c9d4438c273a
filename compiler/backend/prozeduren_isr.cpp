// Interrupt service routines: the vector list (ISR_LISTE), the routine's
// entry with its frame, ENABLEINTS and DISABLEINTS.
//
// A routine leaves the interrupted program exactly as it found it: besides
// R16 and SREG, which the fixed frame saves, every register its statements
// can change (the procedures and runtime routines it calls included) and,
// on controllers that read flash with ELPM, RAMPZ are saved at its entry
// and restored before RETI. The registers are found when the routine is
// closed, from the rendered instructions of its body; the saves are then
// inserted at the start of the body.

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include "compiler/backend/prozeduren_intern.h"
#include "compiler/backend/statement_ausgabe.h"
#include "compiler/codegen/zwc.h"

namespace tivora {

using prozeduren::kAlleRegister;
using prozeduren::kRAMPZ;
using prozeduren::Register;

// Parses a decimal entry number. Values too large to parse become the maximum, so they fail the
// upper limit. Empty, negative or trailing-text input becomes 0 and fails the lower limit. Entry 1
// is not allowed because akt_Eintrag 1 means no entry or routine is open.
bool ZWC_class::ISR_LISTE_NR(std::string_view text) {
  constexpr std::string_view kProz = "ISR_LISTE_NR";
  int64_t n = 0;
  const auto [rest, fehler] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (fehler == std::errc::result_out_of_range) {
    n = std::numeric_limits<int64_t>::max();
  } else if (fehler != std::errc() || rest != text.data() + text.size() || text.empty() || text[0] == '-') {
    n = 0;
  }
  const std::string t(text);
  if (n < 2) {
    melden(kProz, "Die Nummer der ISR-Liste (" + t + ") muss mindestens 2 sein");
    return false;
  }
  if (n > ISR_LISTE.max_anzahl) {
    melden(kProz, "Die Nummer der ISR-Liste (" + t + ") darf maximal " + std::to_string(ISR_LISTE.max_anzahl) +
                      " sen");
    return false;
  }
  ISR_LISTE.akt_Eintrag = static_cast<int32_t>(n);
  return true;
}

// Fills one field of the entry chosen by ISR_LISTE_NR: "O" the ORG, "I" the routine name, "B" the
// remark. "B" sets akt_Eintrag back to 1, so it must come last, and the next entry needs a new
// number first.
bool ZWC_class::ISR_LISTE_PAR(std::string_view art, std::string_view text) {
  constexpr std::string_view kProz = "ISR_LISTE_PAR";
  if (ISR_LISTE.akt_Eintrag < 2) {
    melden(kProz, "Die Nummer der ISR-Liste (" + std::to_string(ISR_LISTE.akt_Eintrag) + ") wurde nicht gesetzt");
    return false;
  }
  ISR_ZEILE_REC* e = ISR_LISTE.Eintrag.schreiben(ISR_LISTE.akt_Eintrag);
  if (e == nullptr) return false;
  if (art == "O") {
    e->ORG = std::string(text);
  } else if (art == "I") {
    e->ISR_Name = std::string(text);
  } else if (art == "B") {
    e->Bemerkung = std::string(text);
    ISR_LISTE.akt_Eintrag = 1;
  } else {
    melden(kProz, "Der Parameter " + std::string(art) + " wird nicht unterstuetzt");
    return false;
  }
  return true;
}

// Opens a routine, which needs akt_Eintrag 1 (none open). Every entry with the name is marked
// used, and the last match becomes current. ISR_Rumpf_Anfang records where the body begins after
// the label and frame, which is where ISR_NAME_CP later inserts the saves.
bool ZWC_class::ISR_NAME_RD(std::string_view name) {
  constexpr std::string_view kProz = "ISR_NAME_RD";
  if (ISR_LISTE.akt_Eintrag != 1) {
    melden(kProz, "Es ist bereits eine ISR in Bearbeitung (" + ISR_LISTE.Eintrag[ISR_LISTE.akt_Eintrag].ISR_Name + ")");
    return false;
  }
  if (!Assemblername_pruefen(kProz, name)) return false;
  bool gefunden = false;
  for (int32_t i = 2; i <= ISR_LISTE.max_anzahl && i <= Laenge_ISR_Liste; ++i) {
    if (ISR_LISTE.Eintrag[i].ISR_Name != name) continue;
    ISR_LISTE.akt_Eintrag = i;
    ISR_LISTE.Eintrag.schreiben(i)->benutzt = true;
    ISR_LISTE.Tabelle_benutzt = true;
    gefunden = true;
  }
  if (!gefunden) {
    melden(kProz, "Der ISR-Name (" + std::string(name) + ") ist nicht in der ISR-Liste");
    return false;
  }
  STM_anhaengen(STM_Marke, "; ISR - Einsprung", name);
  STM_anhaengen(STM_ISR_Anfang);
  ISR_Rumpf_Anfang = STM_TAB_counter;
  return true;
}

// Returns the mask of registers a called routine can change, memoised per PROC_LISTE index in
// `bekannt`: -1 unknown, -2 in progress, otherwise the mask. Only closed routines below
// PROC_LISTE_counter are searched, latest first. Names not found, such as runtime routines, count
// as changing everything.
uint64_t ZWC_class::Prozedur_Register(std::string_view name, std::vector<int64_t>& bekannt) {
  constexpr uint64_t kAlles = kAlleRegister | kRAMPZ;
  int32_t index = 0;
  for (int32_t i = std::min(PROC_LISTE_counter - 1, LEN_PROC_LISTE); i >= 1; --i) {
    if (PROC_LISTE[i].Name == name) {
      index = i;
      break;
    }
  }
  // A runtime routine, or a label this code does not know.
  if (index == 0 || static_cast<std::size_t>(index) >= Prozedur_Code.size()) return kAlles;
  if (bekannt.size() <= static_cast<std::size_t>(index)) bekannt.resize(static_cast<std::size_t>(index) + 1, -1);
  int64_t& m = bekannt[static_cast<std::size_t>(index)];
  if (m == -2) return kAlles;  // cannot happen: calls never go back to an open routine
  if (m >= 0) return static_cast<uint64_t>(m);
  // Marking the routine in progress before the scan keeps a call chain that leads back to it from
  // recursing again.
  m = -2;
  const auto [von, bis] = Prozedur_Code[static_cast<std::size_t>(index)];
  const uint64_t r = Geaenderte_Register(von, bis, bekannt);
  bekannt[static_cast<std::size_t>(index)] = static_cast<int64_t>(r);
  return r;
}

// Renders statements von up to bis-1 with the same output settings as the final output, so the
// analysed lines match the emitted ones. Each line's mask is ORed in, and each call adds its
// callee's mask.
uint64_t ZWC_class::Geaenderte_Register(int32_t von, int32_t bis, std::vector<int64_t>& bekannt) {
  Ausgabe_Kontext k;
  k.hat_SPH = hat_SPH;
  k.hat_ELPM = hat_ELPM;
  k.JMP_Sprungdistanz = JMP_Sprungdistanz;
  uint64_t maske = 0;
  std::vector<std::string> zeilen;
  Bibliotheksliste bibliothek;
  for (int32_t i = std::max(von, 1); i < bis && i < STM_TAB_counter; ++i) {
    const STM_REC& s = STM_TAB[i];
    // Inline assembler may do anything.
    if (s.Statement_Art == STM_ASM_Block || s.Statement_Art == STM_ISR_Tabelle) {
      maske |= kAlleRegister | kRAMPZ;
      continue;
    }
    zeilen.clear();
    Statement_ausgeben(s, k, zeilen, bibliothek);
    for (const std::string& z : zeilen) {
      const prozeduren::Zeilenwirkung w = prozeduren::Wirkung_der_Zeile(z);
      maske |= w.register_maske;
      if (!w.ziel.empty()) maske |= Prozedur_Register(w.ziel, bekannt);
    }
  }
  return maske;
}

bool ZWC_class::ISR_NAME_CP(std::string_view name) {
  constexpr std::string_view kProz = "ISR_NAME_CP";
  const std::string n(name);
  if (ISR_LISTE.akt_Eintrag < 2) {
    melden(kProz, "Die ISR (" + n + ") muss erst er\xF6" "ffnet werden");
    return false;
  }
  const std::string offen = ISR_LISTE.Eintrag[ISR_LISTE.akt_Eintrag].ISR_Name;
  if (offen != name) {
    melden(kProz, "Die eroeffnete ISR (" + offen + ") und die zu schliessende ISR (" + n + ") stimmen nicht ueberein");
    return false;
  }

  // The clamp keeps the start inside the table even if ISR_Rumpf_Anfang was never set.
  const int32_t anfang = std::clamp(ISR_Rumpf_Anfang, 1, STM_TAB_counter);
  std::vector<int64_t> bekannt;
  uint64_t maske = Geaenderte_Register(anfang, STM_TAB_counter, bekannt);
  maske &= ~(uint64_t{1} << 16);  // saved by the frame
  if (!hat_ELPM) maske &= ~kRAMPZ;
  std::vector<int32_t> register_liste;
  for (int32_t r = 0; r < 32; ++r) {
    if ((maske >> r) & 1u) register_liste.push_back(r);
  }
  const bool rampz = (maske & kRAMPZ) != 0;

  // Registers are pushed in ascending order and RAMPZ last, through R16. The restore at the end
  // reverses that order.
  std::vector<STM_REC> rettung;
  for (int32_t r : register_liste) rettung.push_back({STM_PUSH, {}, Register(r), {}});
  if (rampz) {
    rettung.push_back({STM_IN_byte, {}, "RAMPZ", "R16"});
    rettung.push_back({STM_PUSH, {}, "R16", {}});
  }
  if (!rettung.empty()) rettung.front().S1 = "; ISR - Register retten";

  // Insert the saves between the frame and the body.
  const auto einfuegen = static_cast<int32_t>(rettung.size());
  // The table is grown with NOPs by the number of saves. The body is then shifted up from its end
  // downwards, so no statement is overwritten before it has moved, and the saves are written at
  // the body's start. Example: body 10..19, 3 saves: slots 19..10 move to 22..13, and the saves
  // fill 10..12.
  const int32_t ende = STM_TAB_counter;
  for (int32_t i = 0; i < einfuegen; ++i) {
    // A failed append returns before any statement is moved.
    if (!STM_anhaengen(STM_NOP)) return false;
  }
  if (einfuegen > 0) {
    for (int32_t i = ende - 1; i >= anfang; --i) *STM_TAB.schreiben(i + einfuegen) = std::move(*STM_TAB.schreiben(i));
    for (int32_t i = 0; i < einfuegen; ++i) *STM_TAB.schreiben(anfang + i) = std::move(rettung[static_cast<std::size_t>(i)]);
  }

  std::string kommentar = "; ISR - Ende";
  const auto aus = [&](int32_t art, std::string_view s2 = {}, std::string_view s3 = {}) {
    STM_anhaengen(art, kommentar, s2, s3);
    kommentar.clear();
  };
  if (rampz) {
    aus(STM_POP, "R16");
    aus(STM_OUT, "R16", "RAMPZ");
  }
  for (auto it = register_liste.rbegin(); it != register_liste.rend(); ++it) aus(STM_POP, Register(*it));
  aus(STM_ISR_Ende);
  STM_anhaengen(STM_RETI);
  // Setting akt_Eintrag back to 1 marks that no routine is open, so the next ISR_NAME_RD is
  // accepted.
  ISR_LISTE.akt_Eintrag = 1;
  return true;
}

void ZWC_class::EnableInts() { STM_anhaengen(STM_SEI, "; Interrupt erlauben"); }

void ZWC_class::DisableInts() { STM_anhaengen(STM_CLI, "; Interrupt verbieten"); }

}  // namespace tivora
