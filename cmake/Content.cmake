# Content is read from the source tree at run time, so editing it compiles nothing. The stock pictures are
# unpacked from the pinned npm package into the build tree.
set(TESSAREL_EMOJI_JSON ${CMAKE_SOURCE_DIR}/node_modules/@iconify-json/fluent-emoji-flat/icons.json)
set(TESSAREL_EMOJI_DIR ${CMAKE_BINARY_DIR}/emoji)
if(EXISTS ${TESSAREL_EMOJI_JSON})
  add_custom_command(
    OUTPUT ${TESSAREL_EMOJI_DIR}/.stamp
    COMMAND node ${CMAKE_SOURCE_DIR}/tools/unpack-emoji.mjs ${TESSAREL_EMOJI_JSON} ${TESSAREL_EMOJI_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${TESSAREL_EMOJI_DIR}/.stamp
    DEPENDS ${TESSAREL_EMOJI_JSON} ${CMAKE_SOURCE_DIR}/tools/unpack-emoji.mjs
    COMMENT "Unpacking stock pictures")
  add_custom_target(tessarel_emoji ALL DEPENDS ${TESSAREL_EMOJI_DIR}/.stamp)
  # Every program that shows a level needs them, so building one program alone unpacks them too.
  foreach(program tessarel tessarel-drive tessarel-bench)
    add_dependencies(${program} tessarel_emoji)
  endforeach()
endif()
