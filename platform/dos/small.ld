/* A DOS program in the small model: its code in one segment (CS, the PSP's,
   from offset 100h as in a .COM) and its read-only data, data, .bss and
   stack in a second (DS = ES = SS), each up to 64 KiB. The data segment
   starts at the paragraph that holds the image's last bytes of code, so
   that its first offset in use is 10h, never 0 (a null pointer points at
   nothing).
   The file is an MZ executable (DOS runs it by that signature whatever its
   name, .COM included): a 32-byte header, then the image as DOS loads it at
   PSP + 10h, so that the code lands at CS:100h; the header sets SS:SP at the
   data segment's top and asks DOS for the memory up to it, which DOS
   refuses to start the program without. No relocations: the start-up code
   takes DS and ES from SS. A program with overlays (textwin_dos_overlays)
   links with a copy of this script that has their sections in the place
   marked below: their room follows the resident code, and the image keeps
   them between the code segment and the data segment. The link writes
   ELF, so that unused sections can be collected; objcopy -O binary then
   writes the file from the header's first byte on. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start_small)

/* The header's fields, by the MZ format; 512-byte pages, 16-byte paragraphs. */
HeaderBytes = 0x20;
PageBytes = 0x200;
ParagraphBytes = 0x10;
SegmentParagraphs = 0x1000;
LoadOffset = 0x100;
DataBase = 0x10;
StackBytes = 0x2000;

SECTIONS
{
  . = LoadOffset - HeaderBytes;
  .header : {
    SHORT(0x5A4D)                                      /* "MZ" */
    SHORT(__file_bytes % PageBytes)                    /* bytes in the last page, 0 for full */
    SHORT((__file_bytes + PageBytes - 1) / PageBytes)  /* pages in the file */
    SHORT(0)                                           /* relocations */
    SHORT(HeaderBytes / ParagraphBytes)                /* the header's paragraphs */
    SHORT(__extra_paragraphs)                          /* least memory beyond the image */
    SHORT(__extra_paragraphs)                          /* most: no more than it needs */
    SHORT(__data_paragraph - LoadOffset / ParagraphBytes)  /* SS, from the image's segment */
    SHORT(0xFFFE)                                      /* SP, the data segment's top */
    SHORT(0)                                           /* no checksum */
    SHORT(_start_small)                                /* IP */
    SHORT(0x10000 - LoadOffset / ParagraphBytes)       /* CS: the image's segment - 10h, the PSP */
    SHORT(0x1C)                                        /* relocation table: none, after these */
    SHORT(0)                                           /* not an overlay */
    LONG(0)
  }
  .text LoadOffset : {
    KEEP(*(.text.small_entry))
    *(.text.startup .text.startup.*)
    *(.text .text.*)
  }
  /* The code segment's end, and the end of the image's code, overlays
     included (textwin_dos_overlays writes their sections in place of the
     line below, and its exclusions into the line above). */
  __code_end = .; __stored_code_end = .;
  /* Where the data segment's offset 10h falls in the image. */
  __data_load = ALIGN(__stored_code_end, ParagraphBytes);
  __data_paragraph = (__data_load - DataBase) / ParagraphBytes;

  /* Each section's place in the file is its offset in the data segment's
     (ld would align the load addresses on its own otherwise). */
  .rodata DataBase : AT(__data_load) { *(.rodata .rodata.*) }
  .init_array : AT(__data_load + ADDR(.init_array) - DataBase) {
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
  }
  .data : AT(__data_load + ADDR(.data) - DataBase) { *(.data .data.*) }
  __image_end = .;
  __file_bytes = HeaderBytes + (__data_load - LoadOffset) + (__image_end - DataBase);
  .bss : {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    __bss_end = .;
  }
  /* The room that nothing in the image uses, for the program's own store
     (textwin::dos::FreeRoom): from .bss's end to the stack's 8 KiB at the
     data segment's top. */
  __free_start = ALIGN(__bss_end, ParagraphBytes);
  __free_end = 0x10000 - StackBytes;
  /* From the image's end up to the data segment's top. */
  __program_paragraphs = __data_paragraph + SegmentParagraphs;
  __extra_paragraphs = __program_paragraphs - LoadOffset / ParagraphBytes
                       - (__file_bytes - HeaderBytes + ParagraphBytes - 1) / ParagraphBytes;
  /* The tiny model's entry (startup.cpp) has no place here. */
  /DISCARD/ : { *(.entry) *(.eh_frame*) *(.comment) *(.note*) *(.fini_array*) *(.dtors*) }
}

ASSERT(__code_end <= 0x10000, "the code is larger than its 64 KiB segment")
/* The deepest of twdialog's boxes takes under 3 KiB of stack; 8 KiB leaves
   room to grow, at no cost to the code's segment. */
ASSERT(__free_start <= __free_end, "the data segment needs 8 KiB left for the stack")
