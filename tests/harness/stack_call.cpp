#include "stack_call.h"

// esi keeps the stack pointer from before the arguments were pushed; edi the
// one after the call returned. A double result is popped from the x87 stack.
asm(R"(
    .text
    .globl _call_measuring_stack
_call_measuring_stack:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    pushl %edi
    pushl %ebx
    movl %esp, %esi
    movl 16(%ebp), %ecx
    movl 12(%ebp), %edx
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%edx,%ecx,4)
    jmp 1b
2:  movl 8(%ebp), %eax
    call *%eax
    movl %esp, %edi
    cmpl $0, 20(%ebp)
    je 3f
    fstp %st(0)
3:  movl 16(%ebp), %eax
    shll $2, %eax
    addl %edi, %eax
    subl %esi, %eax
    movl %esi, %esp
    popl %ebx
    popl %edi
    popl %esi
    popl %ebp
    ret
)");
