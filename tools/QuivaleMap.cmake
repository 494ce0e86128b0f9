# The size of a floor plan image, read from its header at configure time:
# PNG (IHDR) or BMP (any of its info headers). Included by res/CMakeLists.txt;
# run as a script it checks one file:
#   cmake -DQUIVALE_MAP_CHECK=FILE -P tools/QuivaleMap.cmake
# and fails with the message the configure step would give.

set(QUIVALE_MAP_WIDTH 521)
set(QUIVALE_MAP_HEIGHT 696)

# The unsigned value of the bytes of `hex` from byte `offset`, `count` bytes,
# big-endian or little-endian.
function(_quivale_hex_value hex offset count order out)
  math(EXPR start "${offset} * 2")
  math(EXPR length "${count} * 2")
  string(SUBSTRING "${hex}" ${start} ${length} bytes)
  if(order STREQUAL "LE")
    set(reversed "")
    foreach(i RANGE 0 ${length} 2)
      if(i LESS length)
        string(SUBSTRING "${bytes}" ${i} 2 byte)
        string(PREPEND reversed "${byte}")
      endif()
    endforeach()
    set(bytes "${reversed}")
  endif()
  math(EXPR value "0x${bytes}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# Sets `width` and `height`, or `error` to why the file is no PNG or BMP.
function(quivale_image_size path width height error)
  set(${error} "" PARENT_SCOPE)
  if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
    set(${error} "no such file" PARENT_SCOPE)
    return()
  endif()
  file(READ "${path}" hex LIMIT 26 HEX)
  string(LENGTH "${hex}" hexLength)
  if(hexLength GREATER_EQUAL 48 AND hex MATCHES "^89504e470d0a1a0a........49484452")
    _quivale_hex_value("${hex}" 16 4 BE w)
    _quivale_hex_value("${hex}" 20 4 BE h)
  elseif(hexLength GREATER_EQUAL 52 AND hex MATCHES "^424d")
    _quivale_hex_value("${hex}" 14 4 LE infoSize)
    if(infoSize EQUAL 12)
      _quivale_hex_value("${hex}" 18 2 LE w)
      _quivale_hex_value("${hex}" 20 2 LE h)
    else()
      _quivale_hex_value("${hex}" 18 4 LE w)
      _quivale_hex_value("${hex}" 22 4 LE h)
      if(h GREATER_EQUAL 2147483648)  # negative: rows top-down
        math(EXPR h "4294967296 - ${h}")
      endif()
    endif()
  else()
    set(${error} "not a PNG or BMP file" PARENT_SCOPE)
    return()
  endif()
  set(${width} ${w} PARENT_SCOPE)
  set(${height} ${h} PARENT_SCOPE)
endfunction()

# Stops with a clear message unless `path` is a floor plan of the viewer's
# size. The refused plan leaves the cache, so the next configure without
# the option builds the built-in plan again instead of failing once more.
function(quivale_check_map path)
  quivale_image_size("${path}" w h error)
  if(NOT error AND (NOT w EQUAL QUIVALE_MAP_WIDTH OR NOT h EQUAL QUIVALE_MAP_HEIGHT))
    set(error "is ${w} x ${h} pixels; the viewer's floor plan must be ${QUIVALE_MAP_WIDTH} x ${QUIVALE_MAP_HEIGHT}")
    set(path "${path} ")
  elseif(error)
    set(path "${path}: ")
  endif()
  if(error)
    unset(QUIVALE_MAP CACHE)
    message(FATAL_ERROR "QUIVALE_MAP: ${path}${error}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED QUIVALE_MAP_CHECK)
  quivale_check_map("${QUIVALE_MAP_CHECK}")
endif()
