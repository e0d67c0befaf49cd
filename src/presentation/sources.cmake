target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CanvasBuild.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Localizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorldHeaderText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RectSetters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonPressFeedback.cpp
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
    ${CMAKE_CURRENT_LIST_DIR}/kivo/KivoUtils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kivo/KivoBaseAnimator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kivo/KivoBaseAnimatorPlayback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kivo/KivoBaseAnimatorDraw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kivo/WaitForKivoAnimationComplete.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kivo/KivoSprite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kivo/KivoAnimator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kivo/KivoImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kivo/KivoCanvasSprite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kivo/KivoCanvasAnimator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kivo/KivoLibrary.cpp
)

# Frame-clip players, safe area and aspect fitting, star counter, tap meter and view components.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CoreAnim.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpriteRendAnim.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransformAnim.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimatedImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SafeAreaUtil.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AspectBumper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AspectBars.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarCounterPlus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarCounterPlusCanvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarCount.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TapMeterLogic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScaleButtonItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShakeControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShakeSync.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Rotator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConstantRotation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RotateUp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RotateUpConstant.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PositionMatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TiltParallax.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextureScroll.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextLink.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarPosition.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarEndPosition.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextPosition.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarWobble.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AutoScaleTexture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScrollOffsetItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RemoveAdsAnimate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UnloadCollectionOnDestroy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewWidthFit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CanvasWidthFit.cpp
)
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelLocalizationItem.cpp
)
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AspectFit.cpp
)
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/kivo/KivoLayerPlacement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kivo/KivoFrameChoice.cpp
)
