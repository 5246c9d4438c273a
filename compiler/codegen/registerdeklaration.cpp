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
std::string Hex(uint64_t wert, std::size_t stellen) {
  static constexpr char kZiffern[] = "0123456789ABCDEF";
  std::string text;
  for (; wert > 0 || text.size() < stellen; wert /= 16) text.insert(text.begin(), kZiffern[wert % 16]);
  return "$" + text;
}

// A value as a person reads it: "$3F", "$0100", and a negative number in
// decimal ("-24").
std::string Wert_Text(int64_t wert) {
  if (wert < 0) return std::to_string(wert);
  return Hex(static_cast<uint64_t>(wert), wert > 0xFF ? 4 : 2);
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
  if (datenadresse >= kIO_Anfang && datenadresse < kIO_Ende)
    return "I/O-Adresse " + Hex(static_cast<uint64_t>(datenadresse - kIO_Anfang), 2);
  return "Datenadresse " + Hex(static_cast<uint64_t>(datenadresse), 4);
}

// What a symbol of the device include that is no register stands for, by
// the part of the file that defines it.
std::string Bedeutung(const Assembler_Namen& geraet, std::string_view name) {
  switch (geraet.Abschnitt(name)) {
    case Geraeteabschnitt::Geraet: return "ein Byte der Signatur";
    case Geraeteabschnitt::Bits: return "eine Bitnummer";
    case Geraeteabschnitt::Lock_Bits: return "eine Bitnummer der Lock-Bits";
    case Geraeteabschnitt::Fuses: return "eine Bitnummer der Fuse-Bytes";
    case Geraeteabschnitt::Speicher: return "eine Angabe zum Speicher";
    case Geraeteabschnitt::Bootloader: return "eine Angabe zum Bootloader";
    case Geraeteabschnitt::Vektoren:
      return name.ends_with("ADDR") ? "eine Vektoradresse" : "eine Angabe zu den Interrupt-Vektoren";
    case Geraeteabschnitt::Register:
    case Geraeteabschnitt::unbekannt: break;
  }
  return "eine Zahl";
}

Registerdeklaration Abgelehnt(std::string meldung) { return {false, -1, false, std::move(meldung)}; }

// The register of the device include a program's symbol stands for when
// it is defined as that register's name (".equ MYREG = PORTB"), directly or
// through other such symbols of the program; nullptr otherwise.
const IO_Register* Register_des_Programms(
    const Assembler_Namen& geraet, const std::function<const Programmsymbol*(const std::string&)>& programmsymbol,
    const Programmsymbol& symbol) {
  const Programmsymbol* p = &symbol;
  for (int i = 0;
       i < REGISTER_VERWEISE && p != nullptr && p->art == Programmsymbol::Art::Zahl && !p->verweis.empty(); ++i) {
    if (const IO_Register* r = geraet.Register(p->verweis)) return r;
    if (geraet.Ist_Symbol(p->verweis)) return nullptr;
    p = programmsymbol(p->verweis);
  }
  return nullptr;
}

// One declaration checked: which address the name reaches, and whether
// the type may reach it there.
class Registerpruefung {
 public:
  Registerpruefung(const Assembler_Namen& geraet, std::string_view controller, std::string_view name, int32_t typ)
      : geraet_(geraet),
        controller_(controller),
        name_(name),
        typname_(ASM_type_To_String(typ)),
        conreg_(typ == TYP_BYTECONREG || typ == TYP_WORDCONREG),
        breite_(typ == TYP_WORDCONREG || typ == TYP_WORDCONVAR ? 2 : 1),
        sram_(geraet.SRAM_Anfang()),
        letzter_wert_((conreg_ ? kLetzte_IO_Adresse : Letzte_Datenadresse(geraet)) - (breite_ - 1)) {}

  // A register of the include, under any of its names.
  Registerdeklaration Register(const IO_Register& r) {
    Registerdeklaration d{true, static_cast<int32_t>(r.Datenadresse()), r.im_IO_Bereich, {}};
    return Adressen_pruefen(d, "Das Registerpaar <" + name_ + "> (" + typname_ + ") braucht zwei Register");
  }

  // Another symbol of the include: a bit number, a vector address, a size
  // may share a register's value, but names no register. Only a CONVAR may
  // name an address, and only one of the SRAM.
  Registerdeklaration Geraetesymbol() {
    const std::optional<int64_t> wert = geraet_.Symbolwert(name_);
    const std::string kein_register =
        "Der Name <" + name_ + "> ist in der Geraetedatei " + geraet_.Geraetedatei_Name() + " kein Register";
    if (!wert) return Abgelehnt(kein_register + " und hat keinen Zahlenwert" + Nicht_vereinbar());
    if (*wert < 0 || *wert > letzter_wert_)
      return Ausser_Reichweite(kein_register + ", sondern hat den Wert " + Wert_Text(*wert));
    if (conreg_ || *wert < sram_) {
      const std::string wer =
          conreg_ ? "ein " + typname_ + " muss"
                  : "unterhalb des SRAM (ab " + Hex(static_cast<uint64_t>(sram_), 4) + ") muss ein " + typname_;
      return Abgelehnt(kein_register + ", sondern " + Bedeutung(geraet_, name_) + " mit dem Wert " +
                       Wert_Text(*wert) + "; " + wer + " ein Register der Geraetedatei nennen");
    }
    return {true, static_cast<int32_t>(*wert), false, {}};
  }

  // A name of the program's assembler text, by how the assembler reads it.
  Registerdeklaration Programmname(
      const Programmsymbol& p, const std::function<const Programmsymbol*(const std::string&)>& programmsymbol) {
    switch (p.art) {
      case Programmsymbol::Art::ausgelassen:
        return Abgelehnt("Der Name <" + name_ +
                         "> wird im Assemblertext des Programms nur in Zweigen definiert, die der Assembler nicht "
                         "liest" +
                         Nicht_vereinbar());
      case Programmsymbol::Art::Arbeitsregister:
        return Abgelehnt("Der Name <" + name_ +
                         "> ist im Assemblertext des Programms ein Arbeitsregister (.def), kein I/O-Register" +
                         Nicht_vereinbar());
      case Programmsymbol::Art::unbestimmt: return {};
      case Programmsymbol::Art::Zahl: break;
    }
    // Another name for a register, as the include gives its own.
    if (const IO_Register* r = Register_des_Programms(geraet_, programmsymbol, p)) return Register(*r);
    // A number: for a CONREG an I/O address. For a CONVAR a data address,
    // but for $00..$1F, where the data space holds the working registers:
    // that is an I/O address too, reached at + $20.
    const std::string herkunft =
        "Der Name <" + name_ + "> hat im Assemblertext des Programms den Wert " + Wert_Text(p.wert);
    if (p.wert < 0 || p.wert > letzter_wert_) return Ausser_Reichweite(herkunft);
    const bool io_name = conreg_ || p.wert < kIO_Anfang;
    Registerdeklaration d{true, static_cast<int32_t>(io_name ? p.wert + kIO_Anfang : p.wert), io_name, {}};
    return Adressen_pruefen(d, herkunft);
  }

  Registerdeklaration Unbekannt() const {
    return Abgelehnt("Das Register <" + name_ + "> gibt es beim " + controller_ + " nicht: weder die Geraetedatei " +
                     geraet_.Geraetedatei_Name() + " noch der Assemblertext des Programms definiert diesen Namen");
  }

 private:
  std::string Nicht_vereinbar() const { return "; er kann nicht als " + typname_ + " vereinbart werden"; }

  Registerdeklaration Ausser_Reichweite(const std::string& herkunft) const {
    return Abgelehnt(herkunft + "; ein " + typname_ + " braucht " +
                     (conreg_ ? "eine I/O-Adresse von $00 bis " + Hex(static_cast<uint64_t>(letzter_wert_), 2)
                              : "eine Datenadresse von $0000 bis " + Hex(static_cast<uint64_t>(letzter_wert_), 4)));
  }

  // Below the SRAM, in the I/O and the extended I/O space, every byte
  // reached must be a register of the include; no pair may take in SREG.
  Registerdeklaration Adressen_pruefen(const Registerdeklaration& d, const std::string& herkunft) const {
    for (int64_t k = 0; k < breite_; ++k) {
      const int64_t a = d.Datenadresse + k;
      if (a < sram_ && !geraet_.Register_an(a))
        return Abgelehnt(herkunft + "; an der " + Adresse_Text(a) + " hat der " + controller_ + " kein Register");
    }
    if (breite_ == 2) {
      const IO_Register* sreg = geraet_.Register("SREG");
      const int64_t s = sreg != nullptr ? sreg->Datenadresse() : -1;
      if (d.Datenadresse == s || d.Datenadresse + 1 == s) {
        return Abgelehnt("Das Registerpaar <" + name_ + "> (" + typname_ +
                         ") umfasst SREG, das nur ein Byte ist; SREG kann nur als BYTECONREG oder BYTECONVAR "
                         "vereinbart werden");
      }
    }
    return d;
  }

  const Assembler_Namen& geraet_;
  const std::string controller_;
  const std::string name_;
  const std::string typname_;
  const bool conreg_;
  const int64_t breite_;
  const int64_t sram_;
  const int64_t letzter_wert_;  // the last value the type's instructions reach with every byte
};

}  // namespace

Registerdeklaration Register_deklarieren(
    const Assembler_Namen& geraet, const std::function<const Programmsymbol*(const std::string&)>& programmsymbol,
    std::string_view controller, std::string_view name, int32_t typ) {
  if (!geraet.Register_bekannt()) return {};
  Registerpruefung pruefung(geraet, controller, name, typ);
  if (const IO_Register* r = geraet.Register(name)) return pruefung.Register(*r);
  if (geraet.Ist_Symbol(name)) return pruefung.Geraetesymbol();
  if (const Programmsymbol* p = programmsymbol(std::string(name))) return pruefung.Programmname(*p, programmsymbol);
  return pruefung.Unbekannt();
}

}  // namespace tivora
