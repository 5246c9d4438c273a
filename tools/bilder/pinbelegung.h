// Pin tables of the shipped controllers, from their published pinouts: per
// package the pins in pin-number order, each with its port or supply name
// and its most used alternative functions.
#pragma once

#include <span>
#include <string_view>

namespace tivora::bilder {

// One pin as drawn: Name decides its colour in the drawing tool, and Funktion is shown in
// parentheses after it. In the tables below, both view string literals with static storage.
struct Pin {
  std::string_view Name;      // "PD0", "VCC", "RESET"
  // Alternatives are separated by "/" and shown exactly as written, so the text length directly
  // sets the label width and the picture margin.
  std::string_view Funktion;  // "RXD/PCINT16", may be empty
};

// Chooses between the DIP and QFP drawings. Each pin table lists its pins in the counting order
// named here.
enum class Bauform {
  // For example, in PDIP-28 pins 1 to 14 run down the left and 15 to 28 up the right, so pin 28
  // sits opposite pin 1.
  DIP,  // two rows, pin 1 top left, counted down the left and up the right
  // For example, in TQFP-64 pins 1 to 16 run down the left side, 17 to 32 along the bottom, 33 to
  // 48 up the right and 49 to 64 along the top.
  QFP,  // four sides, pin 1 top left, counted counter-clockwise
};

// A package: its drawing style, the name shown in the picture title, and a non-owning view of one
// pin table.
struct Gehaeuse {
  Bauform Art;
  std::string_view Bezeichnung;  // "PDIP-28"
  // The span views one of the constexpr arrays above. Its size must split evenly into two rows for
  // DIP or four sides for QFP.
  std::span<const Pin> Pins;
};

// PDIP-28 of the ATmega8.
inline constexpr Pin kATmega8_DIP28[] = {
    {"PC6", "RESET"},     {"PD0", "RXD"},        {"PD1", "TXD"},      {"PD2", "INT0"},
    {"PD3", "INT1"},      {"PD4", "XCK/T0"},     {"VCC", ""},         {"GND", ""},
    {"PB6", "XTAL1/TOSC1"}, {"PB7", "XTAL2/TOSC2"}, {"PD5", "T1"},   {"PD6", "AIN0"},
    {"PD7", "AIN1"},      {"PB0", "ICP1"},       {"PB1", "OC1A"},     {"PB2", "SS/OC1B"},
    {"PB3", "MOSI/OC2"},  {"PB4", "MISO"},       {"PB5", "SCK"},      {"AVCC", ""},
    {"AREF", ""},         {"GND", ""},           {"PC0", "ADC0"},     {"PC1", "ADC1"},
    {"PC2", "ADC2"},      {"PC3", "ADC3"},       {"PC4", "ADC4/SDA"}, {"PC5", "ADC5/SCL"},
};

// PDIP-28 of the ATmega88, ATmega168 and ATmega328P.
inline constexpr Pin kATmegaX8_DIP28[] = {
    {"PC6", "RESET/PCINT14"},      {"PD0", "RXD/PCINT16"},        {"PD1", "TXD/PCINT17"},
    {"PD2", "INT0/PCINT18"},       {"PD3", "INT1/OC2B/PCINT19"},  {"PD4", "XCK/T0/PCINT20"},
    {"VCC", ""},                   {"GND", ""},                   {"PB6", "XTAL1/TOSC1"},
    {"PB7", "XTAL2/TOSC2"},        {"PD5", "T1/OC0B/PCINT21"},    {"PD6", "AIN0/OC0A/PCINT22"},
    {"PD7", "AIN1/PCINT23"},       {"PB0", "ICP1/CLKO/PCINT0"},   {"PB1", "OC1A/PCINT1"},
    {"PB2", "SS/OC1B/PCINT2"},     {"PB3", "MOSI/OC2A/PCINT3"},   {"PB4", "MISO/PCINT4"},
    {"PB5", "SCK/PCINT5"},         {"AVCC", ""},                  {"AREF", ""},
    {"GND", ""},                   {"PC0", "ADC0/PCINT8"},        {"PC1", "ADC1/PCINT9"},
    {"PC2", "ADC2/PCINT10"},       {"PC3", "ADC3/PCINT11"},       {"PC4", "ADC4/SDA/PCINT12"},
    {"PC5", "ADC5/SCL/PCINT13"},
};

// PDIP-40 of the ATmega16 and ATmega32.
inline constexpr Pin kATmega16_DIP40[] = {
    {"PB0", "XCK/T0"},  {"PB1", "T1"},     {"PB2", "INT2/AIN0"}, {"PB3", "OC0/AIN1"},
    {"PB4", "SS"},      {"PB5", "MOSI"},   {"PB6", "MISO"},      {"PB7", "SCK"},
    {"RESET", ""},      {"VCC", ""},       {"GND", ""},          {"XTAL2", ""},
    {"XTAL1", ""},      {"PD0", "RXD"},    {"PD1", "TXD"},       {"PD2", "INT0"},
    {"PD3", "INT1"},    {"PD4", "OC1B"},   {"PD5", "OC1A"},      {"PD6", "ICP1"},
    {"PD7", "OC2"},     {"PC0", "SCL"},    {"PC1", "SDA"},       {"PC2", "TCK"},
    {"PC3", "TMS"},     {"PC4", "TDO"},    {"PC5", "TDI"},       {"PC6", "TOSC1"},
    {"PC7", "TOSC2"},   {"AVCC", ""},      {"GND", ""},          {"AREF", ""},
    {"PA7", "ADC7"},    {"PA6", "ADC6"},   {"PA5", "ADC5"},      {"PA4", "ADC4"},
    {"PA3", "ADC3"},    {"PA2", "ADC2"},   {"PA1", "ADC1"},      {"PA0", "ADC0"},
};

// PDIP-40 of the ATmega644.
inline constexpr Pin kATmega644_DIP40[] = {
    {"PB0", "XCK0/T0/PCINT8"},   {"PB1", "T1/CLKO/PCINT9"},  {"PB2", "INT2/AIN0/PCINT10"},
    {"PB3", "OC0A/AIN1/PCINT11"}, {"PB4", "SS/OC0B/PCINT12"}, {"PB5", "MOSI/PCINT13"},
    {"PB6", "MISO/PCINT14"},     {"PB7", "SCK/PCINT15"},     {"RESET", ""},
    {"VCC", ""},                 {"GND", ""},                {"XTAL2", ""},
    {"XTAL1", ""},               {"PD0", "RXD0/PCINT24"},    {"PD1", "TXD0/PCINT25"},
    {"PD2", "INT0/PCINT26"},     {"PD3", "INT1/PCINT27"},    {"PD4", "OC1B/PCINT28"},
    {"PD5", "OC1A/PCINT29"},     {"PD6", "ICP1/OC2B/PCINT30"}, {"PD7", "OC2A/PCINT31"},
    {"PC0", "SCL/PCINT16"},      {"PC1", "SDA/PCINT17"},     {"PC2", "TCK/PCINT18"},
    {"PC3", "TMS/PCINT19"},      {"PC4", "TDO/PCINT20"},     {"PC5", "TDI/PCINT21"},
    {"PC6", "TOSC1/PCINT22"},    {"PC7", "TOSC2/PCINT23"},   {"AVCC", ""},
    {"GND", ""},                 {"AREF", ""},               {"PA7", "ADC7/PCINT7"},
    {"PA6", "ADC6/PCINT6"},      {"PA5", "ADC5/PCINT5"},     {"PA4", "ADC4/PCINT4"},
    {"PA3", "ADC3/PCINT3"},      {"PA2", "ADC2/PCINT2"},     {"PA1", "ADC1/PCINT1"},
    {"PA0", "ADC0/PCINT0"},
};

// TQFP-64 of the ATmega128.
inline constexpr Pin kATmega128_QFP64[] = {
    {"PEN", ""},          {"PE0", "RXD0/PDI"},  {"PE1", "TXD0/PDO"},  {"PE2", "XCK0/AIN0"},
    {"PE3", "OC3A/AIN1"}, {"PE4", "OC3B/INT4"}, {"PE5", "OC3C/INT5"}, {"PE6", "T3/INT6"},
    {"PE7", "ICP3/INT7"}, {"PB0", "SS"},        {"PB1", "SCK"},       {"PB2", "MOSI"},
    {"PB3", "MISO"},      {"PB4", "OC0"},       {"PB5", "OC1A"},      {"PB6", "OC1B"},
    {"PB7", "OC2/OC1C"},  {"PG3", "TOSC2"},     {"PG4", "TOSC1"},     {"RESET", ""},
    {"VCC", ""},          {"GND", ""},          {"XTAL2", ""},        {"XTAL1", ""},
    {"PD0", "SCL/INT0"},  {"PD1", "SDA/INT1"},  {"PD2", "RXD1/INT2"}, {"PD3", "TXD1/INT3"},
    {"PD4", "ICP1"},      {"PD5", "XCK1"},      {"PD6", "T1"},        {"PD7", "T2"},
    {"PG0", "WR"},        {"PG1", "RD"},        {"PC0", "A8"},        {"PC1", "A9"},
    {"PC2", "A10"},       {"PC3", "A11"},       {"PC4", "A12"},       {"PC5", "A13"},
    {"PC6", "A14"},       {"PC7", "A15"},       {"PG2", "ALE"},       {"PA7", "AD7"},
    {"PA6", "AD6"},       {"PA5", "AD5"},       {"PA4", "AD4"},       {"PA3", "AD3"},
    {"PA2", "AD2"},       {"PA1", "AD1"},       {"PA0", "AD0"},       {"VCC", ""},
    {"GND", ""},          {"PF7", "ADC7/TDI"},  {"PF6", "ADC6/TDO"},  {"PF5", "ADC5/TMS"},
    {"PF4", "ADC4/TCK"},  {"PF3", "ADC3"},      {"PF2", "ADC2"},      {"PF1", "ADC1"},
    {"PF0", "ADC0"},      {"AREF", ""},         {"GND", ""},          {"AVCC", ""},
};

// TQFP-100 of the ATmega1280 and ATmega2560.
inline constexpr Pin kATmega1280_QFP100[] = {
    {"PG5", "OC0B"},           {"PE0", "RXD0/PCINT8"},  {"PE1", "TXD0"},
    {"PE2", "XCK0/AIN0"},      {"PE3", "OC3A/AIN1"},    {"PE4", "OC3B/INT4"},
    {"PE5", "OC3C/INT5"},      {"PE6", "T3/INT6"},      {"PE7", "CLKO/ICP3/INT7"},
    {"VCC", ""},               {"GND", ""},             {"PH0", "RXD2"},
    {"PH1", "TXD2"},           {"PH2", "XCK2"},         {"PH3", "OC4A"},
    {"PH4", "OC4B"},           {"PH5", "OC4C"},         {"PH6", "OC2B"},
    {"PB0", "SS/PCINT0"},      {"PB1", "SCK/PCINT1"},   {"PB2", "MOSI/PCINT2"},
    {"PB3", "MISO/PCINT3"},    {"PB4", "OC2A/PCINT4"},  {"PB5", "OC1A/PCINT5"},
    {"PB6", "OC1B/PCINT6"},    {"PB7", "OC0A/OC1C/PCINT7"}, {"PH7", "T4"},
    {"PG3", "TOSC2"},          {"PG4", "TOSC1"},        {"RESET", ""},
    {"VCC", ""},               {"GND", ""},             {"XTAL2", ""},
    {"XTAL1", ""},             {"PL0", "ICP4"},         {"PL1", "ICP5"},
    {"PL2", "T5"},             {"PL3", "OC5A"},         {"PL4", "OC5B"},
    {"PL5", "OC5C"},           {"PL6", ""},             {"PL7", ""},
    {"PD0", "SCL/INT0"},       {"PD1", "SDA/INT1"},     {"PD2", "RXD1/INT2"},
    {"PD3", "TXD1/INT3"},      {"PD4", "ICP1"},         {"PD5", "XCK1"},
    {"PD6", "T1"},             {"PD7", "T0"},           {"PG0", "WR"},
    {"PG1", "RD"},             {"PC0", "A8"},           {"PC1", "A9"},
    {"PC2", "A10"},            {"PC3", "A11"},          {"PC4", "A12"},
    {"PC5", "A13"},            {"PC6", "A14"},          {"PC7", "A15"},
    {"VCC", ""},               {"GND", ""},             {"PJ0", "RXD3/PCINT9"},
    {"PJ1", "TXD3/PCINT10"},   {"PJ2", "XCK3/PCINT11"}, {"PJ3", "PCINT12"},
    {"PJ4", "PCINT13"},        {"PJ5", "PCINT14"},      {"PJ6", "PCINT15"},
    {"PG2", "ALE"},            {"PA7", "AD7"},          {"PA6", "AD6"},
    {"PA5", "AD5"},            {"PA4", "AD4"},          {"PA3", "AD3"},
    {"PA2", "AD2"},            {"PA1", "AD1"},          {"PA0", "AD0"},
    {"PJ7", ""},               {"VCC", ""},             {"GND", ""},
    {"PK7", "ADC15/PCINT23"},  {"PK6", "ADC14/PCINT22"}, {"PK5", "ADC13/PCINT21"},
    {"PK4", "ADC12/PCINT20"},  {"PK3", "ADC11/PCINT19"}, {"PK2", "ADC10/PCINT18"},
    {"PK1", "ADC9/PCINT17"},   {"PK0", "ADC8/PCINT16"}, {"PF7", "ADC7/TDI"},
    {"PF6", "ADC6/TDO"},       {"PF5", "ADC5/TMS"},     {"PF4", "ADC4/TCK"},
    {"PF3", "ADC3"},           {"PF2", "ADC2"},         {"PF1", "ADC1"},
    {"PF0", "ADC0"},           {"AREF", ""},            {"GND", ""},
    {"AVCC", ""},
};

// The span takes its size from the array, so each package carries its pin count without a separate
// field.
inline constexpr Gehaeuse kATmega8_PDIP28{Bauform::DIP, "PDIP-28", kATmega8_DIP28};
// One table serves the three controllers that share this pinout.
inline constexpr Gehaeuse kATmegaX8_PDIP28{Bauform::DIP, "PDIP-28", kATmegaX8_DIP28};
// Shared by the ATmega16 and ATmega32 entries below, so both pictures show the same pins.
inline constexpr Gehaeuse kATmega16_PDIP40{Bauform::DIP, "PDIP-40", kATmega16_DIP40};
inline constexpr Gehaeuse kATmega644_PDIP40{Bauform::DIP, "PDIP-40", kATmega644_DIP40};
// Drawn with 16 pins per side.
inline constexpr Gehaeuse kATmega128_TQFP64{Bauform::QFP, "TQFP-64", kATmega128_QFP64};
// Shared by the ATmega1280 and ATmega2560 entries, and drawn with 25 pins per side.
inline constexpr Gehaeuse kATmega1280_TQFP100{Bauform::QFP, "TQFP-100", kATmega1280_QFP100};

// One picture per controller of the controller table, named as its IMG field.
struct Controller_Bild {
  // The PNG file name the drawing tool writes into the controller picture folder.
  std::string_view Datei;
  // Shown in the title and on the body of the drawing.
  std::string_view Name;
  // Dereferenced without a check when drawing, so every entry must point at a package.
  const Gehaeuse* Gehaeuse_;
};

// Ten entries over six packages. The tool draws one picture per entry in this order, choosing the
// DIP or QFP drawing from the package's Bauform.
inline constexpr Controller_Bild kController_Bilder[] = {
    {"atmega8.png", "ATmega8", &kATmega8_PDIP28},
    {"atmega16.png", "ATmega16", &kATmega16_PDIP40},
    {"atmega32.png", "ATmega32", &kATmega16_PDIP40},
    {"atmega88.png", "ATmega88", &kATmegaX8_PDIP28},
    {"atmega168.png", "ATmega168", &kATmegaX8_PDIP28},
    {"atmega328p.png", "ATmega328P", &kATmegaX8_PDIP28},
    {"atmega644.png", "ATmega644", &kATmega644_PDIP40},
    {"atmega128.png", "ATmega128", &kATmega128_TQFP64},
    {"atmega1280.png", "ATmega1280", &kATmega1280_TQFP100},
    {"atmega2560.png", "ATmega2560", &kATmega1280_TQFP100},
};

}  // namespace tivora::bilder
