target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Localizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelLocalization.cpp
)
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HitSFX.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StretchSFX.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundRelativeToWobzel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioTray.cpp
)

# Localised text boxes, fonts and sprites.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LocalizedFontReference.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpriteLocalizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextBoxLocalizer.cpp
)
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/KivoUtils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoBaseAnimator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoBaseAnimatorPlayback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoBaseAnimatorDraw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WaitForKivoAnimationComplete.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoSprite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoAnimator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoCanvasSprite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoCanvasAnimator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoLibrary.cpp
)

# Frame-clip players, safe area and aspect fitting, star counter, tap meter and view components.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelLocalizationItem.cpp
)
