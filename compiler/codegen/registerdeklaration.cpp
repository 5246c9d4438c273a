#include "compiler/codegen/registerdeklaration.h"

#include <optional>
#include <utility>

#include "compiler/frontend/compiler_deklarationen.h"

namespace tivora {

namespace {

// The I/O space begins at data address $20; IN and OUT reach its 64
// addresses, LDS and STS the whole 16-bit data space.
constexpr int64_t kIO_Anfang = 0x20;
constexpr int64_t kLetzte_IO_Adresse = 0x3F;
constexpr int64_t kLetzte_Datenadresse = 0xFFFF;

// "$3F", "$08FF", "$1FFFF".
std::string Hex(int64_t wert, int stellen) {
  static constexpr char kZiffern[] = "0123456789ABCDEF";
  std::string text;
  for (; wert > 0 || static_cast<int>(text.size()) < stellen; wert /= 16)
    text.insert(text.begin(), kZiffern[wert % 16]);
  return "$" + text;
}

Registerdeklaration Abgelehnt(std::string meldung) { return {false, -1, std::move(meldung)}; }

}  // namespace

Registerdeklaration Register_deklarieren(const Assembler_Namen& geraet,
                                         const std::function<bool(const std::string&)>& vom_programm_definiert,
                                         std::string_view controller, std::string_view name, int32_t typ) {
  if (!geraet.Register_bekannt()) return {};
  const bool conreg = typ == TYP_BYTECONREG || typ == TYP_WORDCONREG;
  const int64_t breite = typ == TYP_WORDCONREG || typ == TYP_WORDCONVAR ? 2 : 1;
  const std::string n(name);
  const std::string typname = ASM_type_To_String(typ);
  const std::string datei = geraet.Geraetedatei_Name();

  Registerdeklaration d;
  if (const IO_Register* r = geraet.Register(name)) {
    d.Datenadresse = static_cast<int32_t>(r->Datenadresse());
  } else if (geraet.Ist_Symbol(name)) {
    const std::optional<int64_t> wert = geraet.Symbolwert(name);
    if (!wert) {
      return Abgelehnt("Der Name <" + n + "> ist in der Geraetedatei " + datei +
                       " kein Register und hat keinen Zahlenwert; er kann nicht als " + typname +
                       " vereinbart werden");
    }
    const int64_t letzte = (conreg ? kLetzte_IO_Adresse : kLetzte_Datenadresse) - (breite - 1);
    if (*wert < 0 || *wert > letzte) {
      return Abgelehnt("Der Name <" + n + "> ist in der Geraetedatei " + datei +
                       " kein Register, sondern hat den Wert " + Hex(*wert, *wert > 0xFF ? 4 : 2) + "; ein " +
                       typname + " braucht " +
                       (conreg ? "eine I/O-Adresse von " + Hex(0, 2) + " bis " + Hex(letzte, 2)
                               : "eine Datenadresse von " + Hex(0, 4) + " bis " + Hex(letzte, 4)));
    }
    // The CONREG's instructions reach it as an I/O address.
    if (conreg) d.Datenadresse = static_cast<int32_t>(*wert + kIO_Anfang);
  } else if (!vom_programm_definiert(n)) {
    return Abgelehnt("Das Register <" + n + "> gibt es beim " + std::string(controller) +
                     " nicht: weder die Geraetedatei " + datei +
                     " noch der Assemblertext des Programms definiert diesen Namen");
  }

  if (breite == 2 && d.Datenadresse >= 0) {
    const IO_Register* sreg = geraet.Register("SREG");
    const int64_t s = sreg != nullptr ? sreg->Datenadresse() : -1;
    if (d.Datenadresse == s || d.Datenadresse + 1 == s) {
      return Abgelehnt("Das Registerpaar <" + n + "> (" + typname +
                       ") umfasst SREG, das nur ein Byte ist; SREG kann nur als BYTECONREG oder BYTECONVAR "
                       "vereinbart werden");
    }
  }
  return d;
}

}  // namespace tivora
