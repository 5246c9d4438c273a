#include "compiler/codegen/registerdeklaration.h"

#include <optional>
#include <utility>

#include "compiler/frontend/compiler_deklarationen.h"

namespace tivora {

namespace {

// The I/O space begins at data address $20; IN and OUT reach its 64
// addresses, LDS and STS the data space up to the end of the SRAM (or of
// the external SRAM the controller can address).
constexpr int64_t kIO_Anfang = 0x20;
constexpr int64_t kIO_Ende = 0x60;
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

// The last address of the controller's data space.
int64_t Letzte_Datenadresse(const Assembler_Namen& geraet) {
  std::optional<int64_t> ende;
  for (const char* name : {"RAMEND", "XRAMEND"})
    if (const std::optional<int64_t> w = geraet.Symbolwert(name); w && (!ende || *w > *ende)) ende = w;
  return ende.value_or(kLetzte_Datenadresse);
}

// "I/O-Adresse $1B" for a data address of the I/O space, else
// "Datenadresse $0085".
std::string Adresse_Text(int64_t datenadresse) {
  if (datenadresse >= kIO_Anfang && datenadresse < kIO_Ende) return "I/O-Adresse " + Hex(datenadresse - kIO_Anfang, 2);
  return "Datenadresse " + Hex(datenadresse, 4);
}

Registerdeklaration Abgelehnt(std::string meldung) { return {false, -1, std::move(meldung)}; }

}  // namespace

Registerdeklaration Register_deklarieren(
    const Assembler_Namen& geraet, const std::function<const Programmsymbol*(const std::string&)>& programmsymbol,
    std::string_view controller, std::string_view name, int32_t typ) {
  if (!geraet.Register_bekannt()) return {};
  const bool conreg = typ == TYP_BYTECONREG || typ == TYP_WORDCONREG;
  const int64_t breite = typ == TYP_WORDCONREG || typ == TYP_WORDCONVAR ? 2 : 1;
  const std::string n(name);
  const std::string typname = ASM_type_To_String(typ);
  const std::string datei = geraet.Geraetedatei_Name();
  const std::string nicht_vereinbar = "; er kann nicht als " + typname + " vereinbart werden";

  Registerdeklaration d;
  std::optional<int64_t> adresse;  // the data address of the first byte, where known
  std::optional<int64_t> wert;     // the number a symbol stands for
  std::string herkunft;            // the name and where its address comes from, for a refusal
  bool geraetesymbol = false;
  if (const IO_Register* r = geraet.Register(name)) {
    d.Datenadresse = static_cast<int32_t>(r->Datenadresse());
    adresse = r->Datenadresse();
    herkunft = "Das Registerpaar <" + n + "> (" + typname + ") braucht zwei Register";
  } else if (geraet.Ist_Symbol(name)) {
    wert = geraet.Symbolwert(name);
    if (!wert) {
      return Abgelehnt("Der Name <" + n + "> ist in der Geraetedatei " + datei +
                       " kein Register und hat keinen Zahlenwert" + nicht_vereinbar);
    }
    geraetesymbol = true;
    herkunft = "Der Name <" + n + "> ist in der Geraetedatei " + datei + " kein Register, sondern hat den Wert " +
               Hex(*wert, *wert > 0xFF ? 4 : 2);
  } else if (const Programmsymbol* p = programmsymbol(n)) {
    switch (p->art) {
      case Programmsymbol::Art::ausgelassen:
        return Abgelehnt("Der Name <" + n +
                         "> wird im Assemblertext des Programms nur in Zweigen definiert, die der Assembler nicht "
                         "liest" +
                         nicht_vereinbar);
      case Programmsymbol::Art::Arbeitsregister:
        return Abgelehnt("Der Name <" + n +
                         "> ist im Assemblertext des Programms ein Arbeitsregister (.def), kein I/O-Register" +
                         nicht_vereinbar);
      case Programmsymbol::Art::Zahl:
        wert = p->wert;
        herkunft = "Der Name <" + n + "> hat im Assemblertext des Programms den Wert " +
                   Hex(*wert, *wert > 0xFF ? 4 : 2);
        break;
      case Programmsymbol::Art::unbestimmt: break;
    }
  } else {
    return Abgelehnt("Das Register <" + n + "> gibt es beim " + std::string(controller) +
                     " nicht: weder die Geraetedatei " + datei +
                     " noch der Assemblertext des Programms definiert diesen Namen");
  }

  if (wert) {
    const int64_t letzte = (conreg ? kLetzte_IO_Adresse : Letzte_Datenadresse(geraet)) - (breite - 1);
    if (*wert < 0 || *wert > letzte) {
      return Abgelehnt(herkunft + "; ein " + typname + " braucht " +
                       (conreg ? "eine I/O-Adresse von " + Hex(0, 2) + " bis " + Hex(letzte, 2)
                               : "eine Datenadresse von " + Hex(0, 4) + " bis " + Hex(letzte, 4)));
    }
    // A CONREG's instructions reach it as an I/O address.
    adresse = conreg ? *wert + kIO_Anfang : *wert;
    if (conreg && geraetesymbol) d.Datenadresse = static_cast<int32_t>(*adresse);
  }
  if (!adresse) return d;

  if (conreg) {
    for (int64_t k = 0; k < breite; ++k) {
      if (!geraet.Register_an(*adresse + k)) {
        return Abgelehnt(herkunft + "; an der " + Adresse_Text(*adresse + k) + " hat der " +
                         std::string(controller) + " kein Register");
      }
    }
  }
  if (breite == 2) {
    const IO_Register* sreg = geraet.Register("SREG");
    const int64_t s = sreg != nullptr ? sreg->Datenadresse() : -1;
    if (*adresse == s || *adresse + 1 == s) {
      return Abgelehnt("Das Registerpaar <" + n + "> (" + typname +
                       ") umfasst SREG, das nur ein Byte ist; SREG kann nur als BYTECONREG oder BYTECONVAR "
                       "vereinbart werden");
    }
  }
  return d;
}

}  // namespace tivora
