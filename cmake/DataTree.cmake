# Lays out share/sooth in the build tree with links to the source folders, so that the
# program finds its data the same way there as after installation.
set(SOOTH_DATA_DIR ${CMAKE_BINARY_DIR}/share/sooth)
file(MAKE_DIRECTORY ${SOOTH_DATA_DIR}/catalogues)
foreach(pair "scenes;assets/scenes" "shaders;assets/shaders" "pictures;assets/pictures" "sounds;assets/sounds" "interface;assets/interface"
             "config;config")
  list(GET pair 0 dest)
  list(GET pair 1 src)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${src} ${SOOTH_DATA_DIR}/${dest} SYMBOLIC)
endforeach()
# A folder of the app with a data folder, app/NAME/data, holds the catalogues of screen NAME:
# share/sooth/catalogues/NAME. The install rules take the same list.
file(GLOB SOOTH_CATALOGUE_FOLDERS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/app/*/data)
set(SOOTH_CATALOGUES)
foreach(folder ${SOOTH_CATALOGUE_FOLDERS})
  if(IS_DIRECTORY ${folder})
    get_filename_component(owner ${folder} DIRECTORY)
    get_filename_component(name ${owner} NAME)
    list(APPEND SOOTH_CATALOGUES ${name})
    file(CREATE_LINK ${folder} ${SOOTH_DATA_DIR}/catalogues/${name} SYMBOLIC)
  endif()
endforeach()
