# libjpeg-turbo for a Windows build, which no mingw package offers: scripts/bootstrap fetched
# Debian's source package into build/sources/, and it is cross-compiled here once, at the first
# configure, into the build tree, where find_package(JPEG) is pointed at it.
file(GLOB jpeg_package ${PROJECT_SOURCE_DIR}/build/sources/libjpeg-turbo/libjpeg-turbo_*.dsc)
if(NOT jpeg_package)
  message(FATAL_ERROR "build/sources/libjpeg-turbo holds no libjpeg-turbo source package: run scripts/bootstrap")
endif()
list(GET jpeg_package -1 jpeg_package)
get_filename_component(jpeg_name ${jpeg_package} NAME_WLE)
set(jpeg_dir ${CMAKE_BINARY_DIR}/${jpeg_name})

set(JPEG_INCLUDE_DIR ${jpeg_dir}/install/include CACHE PATH "libjpeg's headers")
set(JPEG_LIBRARY ${jpeg_dir}/install/lib/libjpeg.a CACHE FILEPATH "libjpeg, static")
if(EXISTS ${JPEG_LIBRARY})
  return()
endif()

message(STATUS "Cross-compiling ${jpeg_name}, once (its log: ${jpeg_dir}/build.log)")
# As many jobs as the caller's build takes, or one a core.
set(jobs $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
if(NOT jobs)
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()
file(REMOVE_RECURSE ${jpeg_dir})
file(MAKE_DIRECTORY ${jpeg_dir})
# The source as Debian builds it, its patches applied. Without SIMD: that needs nasm, and the
# program decodes one background picture at a time.
foreach(step
    "dpkg-source;--no-check;-x;${jpeg_package};${jpeg_dir}/source"
    "${CMAKE_COMMAND};-S;${jpeg_dir}/source;-B;${jpeg_dir}/build;-G;${CMAKE_GENERATOR};-DCMAKE_BUILD_TYPE=Release;-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE};-DCMAKE_INSTALL_PREFIX=${jpeg_dir}/install;-DENABLE_SHARED=OFF;-DWITH_TURBOJPEG=OFF;-DWITH_SIMD=OFF"
    "${CMAKE_COMMAND};--build;${jpeg_dir}/build;--parallel;${jobs}"
    "${CMAKE_COMMAND};--install;${jpeg_dir}/build")
  execute_process(COMMAND ${step} OUTPUT_FILE ${jpeg_dir}/step.log ERROR_FILE ${jpeg_dir}/step.log RESULT_VARIABLE failed)
  file(READ ${jpeg_dir}/step.log log)
  file(APPEND ${jpeg_dir}/build.log "${log}")
  if(failed)
    message(FATAL_ERROR "Cross-compiling ${jpeg_name} failed in: ${step}\n${log}")
  endif()
endforeach()
file(REMOVE ${jpeg_dir}/step.log)
