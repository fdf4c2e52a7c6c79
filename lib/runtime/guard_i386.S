/* Frame-based structured exception handling for guarded sections (32-bit x86).
 *
 * uint32_t guardedCall(GuardedBody body, void* context)       cdecl
 *
 * The registration record lives on this function's stack:
 *   [esp+0] previous record (fs:[0] on entry)
 *   [esp+4] guardHandler
 *   [esp+8] this function's ebp
 * A fault inside body() reaches guardHandler, which resumes at guardResume with the
 * exception code in eax and guardedCall's own frame. guardResume unlinks the record (and with
 * it any record that the faulting code left above it) and returns through the saved
 * frame, so callee-saved registers come back as they were on entry.
 */
    .text
    .globl _guardedCall
    .def _guardedCall; .scl 2; .type 32; .endef
_guardedCall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushl %ebp
    pushl $_guardHandler
    pushl %fs:0
    movl %esp, %fs:0
    /* The body may keep SSE values on its stack: give it a 16-byte aligned frame. */
    andl $-16, %esp
    subl $16, %esp              /* aligned at the call, the argument at the bottom */
    movl 12(%ebp), %eax
    movl %eax, (%esp)
    call *8(%ebp)
_guardResume:
    leal -24(%ebp), %esp        /* the registration record */
    movl (%esp), %ecx
    movl %ecx, %fs:0
    addl $12, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret

/* EXCEPTION_DISPOSITION handler(EXCEPTION_RECORD*, void* frame, CONTEXT*, void*)  cdecl */
    .def _guardHandler; .scl 3; .type 32; .endef
_guardHandler:
    movl 4(%esp), %eax          /* EXCEPTION_RECORD */
    testl $6, 4(%eax)           /* EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND */
    jnz 1f
    movl (%eax), %edx           /* ExceptionCode */
    movl 8(%esp), %ecx          /* our registration record */
    movl 12(%esp), %eax         /* CONTEXT */
    movl %edx, 0xB0(%eax)       /* Eax: the result */
    movl %ecx, 0xC4(%eax)       /* Esp: the record */
    movl 8(%ecx), %edx
    movl %edx, 0xB4(%eax)       /* Ebp: guardedCall's frame */
    movl $_guardResume, 0xB8(%eax) /* Eip */
    andl $0xFFFFFBFF, 0xC0(%eax) /* EFlags: clear the direction flag */
    xorl %eax, %eax             /* ExceptionContinueExecution */
    ret
1:
    movl $1, %eax               /* ExceptionContinueSearch */
    ret
