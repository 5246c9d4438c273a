/* The operations of the runtime routines written in C, for the cycle
 * comparison with avr-gcc's own run-time library (bench/laufzeit_vergleich.sh).
 * Each operation is a function that is not inlined; its stub calls it once
 * and stops in a loop behind the call, so that the bench measures CALL,
 * function and RET exactly like the call of a runtime routine. */
#include <stdint.h>

#define OP __attribute__((noinline, used))
#define STUB(name)                                                            \
  __attribute__((naked, noinline, used)) void tv_stub_##name(void) {          \
    __asm__ volatile("call tv_" #name "\n1: rjmp 1b\n");                      \
  }

OP uint16_t tv_mul16(uint16_t a, uint16_t b) { return a * b; }
OP uint32_t tv_mul32(uint32_t a, uint32_t b) { return a * b; }
OP uint8_t tv_div8(uint8_t a, uint8_t b) { return a / b; }
OP uint16_t tv_div16(uint16_t a, uint16_t b) { return a / b; }
OP uint32_t tv_div32(uint32_t a, uint32_t b) { return a / b; }
OP int64_t tv_add64(int64_t a, int64_t b) { return a + b; }
OP int64_t tv_sub64(int64_t a, int64_t b) { return a - b; }
OP int64_t tv_mul64(int64_t a, int64_t b) { return a * b; }
OP int64_t tv_div64(int64_t a, int64_t b) { return a / b; }
/* Fixed point with four decimals as a C programmer writes it. */
OP int64_t tv_mulcurr(int64_t a, int64_t b) { return a * b / 10000; }
OP int64_t tv_divcurr(int64_t a, int64_t b) { return a * 10000 / b; }
OP uint8_t tv_lt64(int64_t a, int64_t b) { return a < b; }
OP uint8_t tv_eq64(int64_t a, int64_t b) { return a == b; }

STUB(mul16)
STUB(mul32)
STUB(div8)
STUB(div16)
STUB(div32)
STUB(add64)
STUB(sub64)
STUB(mul64)
STUB(div64)
STUB(mulcurr)
STUB(divcurr)
STUB(lt64)
STUB(eq64)

int main(void) {
  for (;;) {
  }
}
