# Lays out share/sooth in the build tree with links to the source folders, so that the
# program finds its data the same way there as after installation.
set(SOOTH_DATA_DIR ${CMAKE_BINARY_DIR}/share/sooth)
file(MAKE_DIRECTORY ${SOOTH_DATA_DIR}/catalogues)
foreach(pair "shaders;assets/shaders" "pictures;assets/pictures" "sounds;assets/sounds" "interface;assets/interface"
             "config;config")
  list(GET pair 0 dest)
  list(GET pair 1 src)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${src} ${SOOTH_DATA_DIR}/${dest} SYMBOLIC)
endforeach()
# A screen is one folder of the app, app/NAME: its scene, app/NAME/scene.json, is
# share/sooth/scenes/NAME.json, and its data folder, app/NAME/data (catalogues, language files,
# settings defaults), is share/sooth/catalogues/NAME. The install rules take the same lists.
# A build folder from before kept scenes/ as one link to a folder of scenes: a folder now.
if(IS_SYMLINK ${SOOTH_DATA_DIR}/scenes)
  file(REMOVE ${SOOTH_DATA_DIR}/scenes)
endif()
file(MAKE_DIRECTORY ${SOOTH_DATA_DIR}/scenes)
file(GLOB SOOTH_SCENE_FILES ${CMAKE_SOURCE_DIR}/app/*/scene.json)
set(SOOTH_SCREENS)
foreach(scene ${SOOTH_SCENE_FILES})
  get_filename_component(owner ${scene} DIRECTORY)
  get_filename_component(name ${owner} NAME)
  list(APPEND SOOTH_SCREENS ${name})
  file(CREATE_LINK ${scene} ${SOOTH_DATA_DIR}/scenes/${name}.json SYMBOLIC)
endforeach()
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
