/* A DOS .COM: one flat image loaded at offset 100h of its segment, the
   entry at its first byte. .bss follows the image and takes no room in the
   file; the stack grows down from the segment's top. The link writes ELF,
   so that unused sections can be collected; objcopy -O binary then writes
   the image from 100h on. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.entry))
    *(.text.startup .text.startup.*)
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .init_array : {
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
  }
  .data : { *(.data .data.*) }
  __image_end = .;
  .bss : {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    __bss_end = .;
  }
  /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.fini_array*) *(.dtors*) }
}

/* What follows .bss up to the segment's top is the stack's. The toolkit
   nests no deeper than a line edit in a window; the conformance host's main
   run, which does that and more, takes about 1.6 KiB. */
ASSERT(__bss_end <= 0x10000 - 0x1000, "a .COM needs 4 KiB of its segment left for the stack")
