/* avr-gcc's side of the cycle comparison of the runtime routines
 * (bench/laufzeit_vergleich.sh). Each stub calls one routine of avr-gcc's
 * run-time library directly, the way generated code calls ours, and stops
 * in a loop behind the call: the bench loads the operands into the
 * registers that routine takes and measures CALL, routine and RET.
 *
 * Two operations have no library routine of their own and are measured as
 * the C function a programmer writes: the 16-bit product (avr-gcc writes
 * its three MUL instructions in place) and the fixed-point CURRENCY
 * operations with four decimals. */
#include <stdint.h>

#define STUB(name, routine)                                                   \
  __attribute__((naked, noinline, used)) void tv_stub_##name(void) {          \
    __asm__ volatile("call " #routine "\n1: rjmp 1b\n");                      \
  }

__attribute__((noinline, used)) uint16_t tv_mul16(uint16_t a, uint16_t b) { return a * b; }
__attribute__((noinline, used)) int64_t tv_mulcurr(int64_t a, int64_t b) { return a * b / 10000; }
__attribute__((noinline, used)) int64_t tv_divcurr(int64_t a, int64_t b) { return a * 10000 / b; }

STUB(mul16, tv_mul16)
STUB(mul32, __mulsi3)
STUB(div8, __udivmodqi4)
STUB(div16, __udivmodhi4)
STUB(div32, __udivmodsi4)
STUB(add64, __adddi3)
STUB(sub64, __subdi3)
STUB(cmp64, __cmpdi2)
STUB(mul64, __muldi3)
STUB(div64, __divdi3)
STUB(mulcurr, tv_mulcurr)
STUB(divcurr, tv_divcurr)

int main(void) {
  for (;;) {
  }
}
