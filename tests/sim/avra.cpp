/*
 * Writes assembler text into a folder, runs avra on it through /bin/sh with its output piped back,
 * and reports exit status, output and the paths of the files it wrote. Simulator_aus_Assembler
 * looks the controller up, assembles with that controller's device include placed first, and loads
 * the ".hex", ".eep" and ".map" into a new simulator. Outputs left from an earlier run are deleted
 * before assembling, so a ".hex" found afterwards comes from this run.
 */
#include "tests/sim/avra.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "tests/sim/controller.h"

namespace tivora::sim {

namespace {

// Quotes a word for /bin/sh.
std::string shell_wort(const std::string& s) {
  // Inside single quotes only the quote itself needs handling: it closes the quoting, adds an
  // escaped quote and reopens, so it's becomes 'it'\''s'.
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

}  // namespace

Avra_Ergebnis avra_assemblieren(std::string_view asm_text, std::string_view geraete_include,
                                const std::filesystem::path& ordner, std::string_view name) {
  Avra_Ergebnis e;
  std::error_code ec;
  std::filesystem::create_directories(ordner, ec);
  const std::string stamm(name);
  e.asm_datei = ordner / (stamm + ".asm");
  e.hex = ordner / (stamm + ".hex");
  e.eep = ordner / (stamm + ".eep");
  e.map = ordner / (stamm + ".map");
  // Deleting stale outputs first keeps the ".hex" check on success from being met by a file an
  // earlier run left; failures to delete are ignored through ec.
  for (const auto& p : {e.hex, e.eep, e.map}) std::filesystem::remove(p, ec);
  {
    std::ofstream f(e.asm_datei, std::ios::binary);
    if (!geraete_include.empty()) f << ".include \"" << geraete_include << "\"\n";
    f << asm_text;
    if (!asm_text.empty() && asm_text.back() != '\n') f << '\n';
    // Checked after all writes, so a file that could not be opened or written ends here with its
    // message.
    if (!f) {
      e.ausgabe = e.asm_datei.string() + ": Datei nicht schreibbar";
      return e;
    }
  }
  // avra writes its ".obj" and messages beside the source: run it in the folder.
  const std::string befehl = "cd " + shell_wort(ordner.string()) + " && " + AVRA_PROGRAMM + " -fI -o " +
                             shell_wort(e.hex.filename().string()) + " -e " +
                             shell_wort(e.eep.filename().string()) + " -m " +
                             shell_wort(e.map.filename().string()) + " -I " + AVRA_INCLUDES + " " +
                             shell_wort(e.asm_datei.filename().string()) + " 2>&1 </dev/null";
  FILE* rohr = popen(befehl.c_str(), "r");
  if (!rohr) {
    e.ausgabe = "avra lässt sich nicht starten";
    return e;
  }
  // With 2>&1 both of avra's streams arrive through this one pipe; stdin from /dev/null keeps it
  // from waiting on input.
  std::array<char, 4096> puffer;
  size_t n;
  while ((n = std::fread(puffer.data(), 1, puffer.size(), rohr)) > 0) e.ausgabe.append(puffer.data(), n);
  const int roh = pclose(rohr);
  // status stays -1 when pclose fails or the shell ended by a signal; otherwise it is the shell's
  // exit code, which is avra's unless the cd failed.
  if (roh != -1 && WIFEXITED(roh)) e.status = WEXITSTATUS(roh);
  // A zero status alone is not enough: the ".hex" must also exist as a regular file.
  e.erfolg = e.status == 0 && std::filesystem::is_regular_file(e.hex, ec);
  return e;
}

Simulator Simulator_aus_Assembler(std::string_view controller, std::string_view asm_text,
                                  const std::filesystem::path& ordner, uint32_t frequenz_hz) {
  const Controller_Eintrag* c = Controller_suchen(controller);
  if (!c) throw Simulator_Fehler("Unbekannter Controller '" + std::string(controller) + "'");
  const Avra_Ergebnis e = avra_assemblieren(asm_text, c->include, ordner);
  if (!e.erfolg)
    throw Simulator_Fehler("avra meldet Status " + std::to_string(e.status) + ":\n" + e.ausgabe);
  Simulator sim(c->name, frequenz_hz);
  sim.laden(e.hex, e.eep, e.map);
  return sim;
}

}  // namespace tivora::sim
