# Turns the data files of this folder into one C++ source that defines the built-in
# tables of npc_data.h, so that nothing is read from files at run time.
#   cmake -DDATA_DIR=<this folder> -DOUT=<source to write> -P embed.cmake
#
# Files:
#   records.bin    210 prototype records of 408 bytes, one after the other
#   names.txt      index TAB display name TAB species word, one prototype a line
#   textures.bin   the standard-texture streams, each at a 4-byte boundary
#   textures.txt   index TAB offset in textures.bin TAB stored length TAB signature (8 hex digits)
#   items.txt      code (4 hex digits) TAB name, ascending codes; a name may hold C octal
#                  escapes (\351) for bytes above 0x7F

function(bytes_to_c file var)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  set(${var} "${hex}" PARENT_SCOPE)
endfunction()

bytes_to_c(${DATA_DIR}/records.bin records)
bytes_to_c(${DATA_DIR}/textures.bin textures)

set(names "")
file(STRINGS ${DATA_DIR}/names.txt lines)
foreach(line IN LISTS lines)
  string(REPLACE "\t" ";" f "${line}")
  list(GET f 1 display)
  list(GET f 2 species)
  string(APPEND names "    {\"${display}\", \"${species}\"},\n")
endforeach()

set(tex "")
file(STRINGS ${DATA_DIR}/textures.txt lines)
foreach(line IN LISTS lines)
  string(REPLACE "\t" ";" f "${line}")
  list(GET f 1 offset)
  list(GET f 2 length)
  list(GET f 3 sig)
  string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\1, 0x\\2, 0x\\3, 0x\\4" sig "${sig}")
  string(APPEND tex "    {kTextureBytes + ${offset}, ${length}, {${sig}}},\n")
endforeach()

set(items "")
file(STRINGS ${DATA_DIR}/items.txt lines)
foreach(line IN LISTS lines)
  string(FIND "${line}" "\t" tab)
  string(SUBSTRING "${line}" 0 ${tab} code)
  math(EXPR start "${tab} + 1")
  string(SUBSTRING "${line}" ${start} -1 name)
  string(APPEND items "    {0x${code}, \"${name}\"},\n")
endforeach()

file(WRITE ${OUT}.tmp "// Generated from the files of data/ by data/embed.cmake; do not edit.
#include \"npc_data.h\"

static const unsigned char kTextureBytes[] = {${textures}};

const unsigned char g_prototypeRecords[PROTOTYPE_COUNT * PROTOTYPE_RECORD_SIZE] = {${records}};

const PrototypeName g_prototypeNames[PROTOTYPE_COUNT] = {
${names}};

const StandardTexture g_standardTextures[PROTOTYPE_COUNT] = {
${tex}};

const ItemEntry g_itemEntries[ITEM_ENTRY_COUNT + 1] = {
${items}    {0, nullptr},
};
")
file(RENAME ${OUT}.tmp ${OUT})
