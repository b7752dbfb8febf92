# Assembles the one-file page: the template with its style sheet, the
# engine client, the real-gas part's two scripts and the page's, the engine's
# JavaScript and its WebAssembly (as base64) in place of the marker comments.
# cmake -DTEMPLATE= -DSTYLE= -DCLIENT= -DREALGASCASE= -DREALGAS= -DSCRIPT= -DENGINE=
#       -DWASM= -DBASE64= -DOUTPUT= -P inline_page.cmake
file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
file(READ ${CLIENT} client)
file(READ ${REALGASCASE} realgascase)
file(READ ${REALGAS} realgas)
file(READ ${SCRIPT} script)
file(READ ${ENGINE} engine)
execute_process(COMMAND ${BASE64} -w 0 ${WASM} OUTPUT_VARIABLE wasm COMMAND_ERROR_IS_FATAL ANY)

# Inside a script element, "</script" would end it early and "<!--" would
# change how the rest is parsed.
foreach(piece client realgascase realgas script engine)
  foreach(marker "</script" "<!--")
    string(FIND "${${piece}}" "${marker}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${piece}: \"${marker}\" at ${at} cannot be inlined in a script element")
    endif()
  endforeach()
endforeach()
string(FIND "${style}" "</style" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "style: \"</style\" at ${at} cannot be inlined")
endif()

foreach(marker style client realgascase realgas script engine wasm)
  set(text "<!-- gascomp:${marker} -->")
  string(FIND "${page}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE}: no ${text}")
  endif()
  string(REPLACE "${text}" "${${marker}}" page "${page}")
endforeach()
file(WRITE ${OUTPUT}.new "${page}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
