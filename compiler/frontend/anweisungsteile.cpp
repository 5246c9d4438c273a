#include "compiler/frontend/anweisungsteile.h"

#include "platform/zeichen.h"

namespace tivora {

namespace {

using plattform::Ist_Namensanfang;
using plattform::Ist_Ziffer;

// The scan over all lines: the depth of BEGIN ... END, an open ASM block or
// brace comment, and whether the program's END (END name ".") has passed.
class Ortsbestimmung {
 public:
  Zeilen_Ort Ort() const {
    if (kommentar_) return Zeilen_Ort::Kommentar;
    if (programmende_) return Zeilen_Ort::Programmende;
    if (tiefe_ == 0) return Zeilen_Ort::Deklarationsteil;
    return asm_ ? Zeilen_Ort::ASM_Block : Zeilen_Ort::Anweisungsteil;
  }

  void Zeile(std::string_view t) {
    const std::size_t n = t.size();
    std::size_t i = 0;
    while (i < n) {
      const char c = t[i];
      if (kommentar_) {
        const std::size_t ende = t.find('}', i);
        if (ende == std::string_view::npos) return;
        kommentar_ = false;
        i = ende + 1;
      } else if (c == '{') {
        kommentar_ = true;
        ++i;
      } else if (c == '/' && i + 1 < n && t[i + 1] == '/') {
        return;
      } else if (c == '\'') {
        // A string ends at its quote; "//" in it begins a comment.
        ++i;
        while (i < n && t[i] != '\'' && !(t[i] == '/' && i + 1 < n && t[i + 1] == '/')) ++i;
        if (i < n && t[i] == '\'') ++i;
        Zeichen(' ');
      } else if (Ist_Namensanfang(c)) {
        const std::size_t anfang = i;
        while (i < n && plattform::Ist_Namenszeichen(t[i])) ++i;
        Name(plattform::Grossbuchstaben(t.substr(anfang, i - anfang)));
      } else if (c == '$' || c == '%' || c == '#' || Ist_Ziffer(c)) {
        // Numbers: "$BE" is a number, not the start of a name.
        ++i;
        while (i < n && (Ist_Ziffer(t[i]) || (c == '$' && t[i] >= 'A' && t[i] <= 'F'))) ++i;
        Zeichen(' ');
      } else {
        if (c > ' ') Zeichen(c);
        ++i;
      }
    }
  }

 private:
  void Name(const std::string& name) {
    if (asm_) {
      asm_ = name != "ENDASM";
      return;
    }
    if (ende_schritt_ == 1) {
      ende_schritt_ = 2;  // the name after the last END
      return;
    }
    ende_schritt_ = 0;
    if (name == "BEGIN") {
      ++tiefe_;
    } else if (name == "END" && tiefe_ > 0) {
      if (--tiefe_ == 0) ende_schritt_ = 1;
    } else if (name == "ASM" && tiefe_ > 0) {
      asm_ = true;
    }
  }

  void Zeichen(char c) {
    if (asm_) return;
    if (ende_schritt_ == 2 && c == '.') programmende_ = true;
    ende_schritt_ = 0;
  }

  int tiefe_ = 0;
  bool asm_ = false;
  bool kommentar_ = false;
  bool programmende_ = false;
  int ende_schritt_ = 0;  // 1: END closed the outermost block, 2: and its name followed
};

}  // namespace

std::vector<Zeilen_Ort> Zeilen_Orte(const std::vector<std::string>& zeilen, const std::vector<bool>& abgeschaltet) {
  std::vector<Zeilen_Ort> orte;
  orte.reserve(zeilen.size());
  Ortsbestimmung o;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    if (i < abgeschaltet.size() && abgeschaltet[i]) {
      orte.push_back(Zeilen_Ort::Abgeschaltet);
      continue;
    }
    orte.push_back(o.Ort());
    o.Zeile(zeilen[i]);
  }
  return orte;
}

std::string_view Ort_Grund(Zeilen_Ort ort) {
  switch (ort) {
    case Zeilen_Ort::Anweisungsteil: return {};
    case Zeilen_Ort::Deklarationsteil: return "nicht zwischen BEGIN und END";
    case Zeilen_Ort::ASM_Block: return "in einem ASM-Block";
    case Zeilen_Ort::Kommentar: return "in einem Kommentar";
    case Zeilen_Ort::Programmende: return "hinter dem Programmende";
    case Zeilen_Ort::Abgeschaltet: return "durch einen Compilerschalter abgeschaltet";
  }
  return {};
}

}  // namespace tivora
